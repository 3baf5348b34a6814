// NaN, infinite, zero and negative numbers never reach the world: the collider or body is left out
// with a warning naming its object, the rest of the world goes on, and fixing the value brings the
// shape back.

#include <cmath>
#include <functional>
#include <limits>

#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physicstest {
namespace {

using engine::Physics2D;

// Feeds unusable numbers to colliders, transforms and bodies and checks that the damage stays
// local. The tests share one pattern: start capturing the log, set a bad value through the public
// setters, then look at the shapes, the warnings and the behaviour of healthy objects in the same
// world. Two of them go on to repair the value and expect the object to take part again. The last
// test is the counterpart, a polygon with many corners that must be accepted without a warning.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class BadInputTest : public PhysicsFixture {};

TEST_F(BadInputTest, UnusableCollidersAreSkippedWithAWarningNamingTheObject) {
    struct Case {
        const char* object;
        std::function<engine::Collider2D&(engine::GameObject&)> make;
    };
    // Most entries add the collider first and then spoil it; the last two spoil the transform
    // before the collider exists. The concave polygon turns left at (2, 0) but right at (1, 0.2),
    // which makes it concave. The lambdas take auto&, so calling AddComponent with explicit
    // template arguments needs the template keyword.
    const Case cases[] = {
        {"zero-width box", [](auto& g) -> engine::Collider2D& { auto& b = g.template AddComponent<engine::BoxCollider2D>(); b.SetSize({0, 1}); return b; }},
        {"negative box", [](auto& g) -> engine::Collider2D& { auto& b = g.template AddComponent<engine::BoxCollider2D>(); b.SetSize({-1, 1}); return b; }},
        {"NaN box", [](auto& g) -> engine::Collider2D& { auto& b = g.template AddComponent<engine::BoxCollider2D>(); b.SetSize({kNaN, 1}); return b; }},
        {"NaN offset", [](auto& g) -> engine::Collider2D& { auto& b = g.template AddComponent<engine::BoxCollider2D>(); b.SetOffset({0, kNaN}); return b; }},
        {"infinite circle", [](auto& g) -> engine::Collider2D& { auto& c = g.template AddComponent<engine::CircleCollider2D>(); c.SetRadius(kInf); return c; }},
        {"zero circle", [](auto& g) -> engine::Collider2D& { auto& c = g.template AddComponent<engine::CircleCollider2D>(); c.SetRadius(0); return c; }},
        {"flat capsule", [](auto& g) -> engine::Collider2D& { auto& c = g.template AddComponent<engine::CapsuleCollider2D>(); c.SetSize({0, 2}); return c; }},
        {"two-point polygon", [](auto& g) -> engine::Collider2D& { auto& p = g.template AddComponent<engine::PolygonCollider2D>(); p.SetPoints({{0, 0}, {1, 0}}); return p; }},
        {"concave polygon", [](auto& g) -> engine::Collider2D& { auto& p = g.template AddComponent<engine::PolygonCollider2D>(); p.SetPoints({{0, 0}, {2, 0}, {1, 0.2f}, {1, 2}}); return p; }},
        {"one-point edge", [](auto& g) -> engine::Collider2D& { auto& e = g.template AddComponent<engine::EdgeCollider2D>(); e.SetPoints({{0, 0}}); return e; }},
        {"zero scale", [](auto& g) -> engine::Collider2D& { g.transform().SetLocalScale({0, 1, 1}); return g.template AddComponent<engine::BoxCollider2D>(); }},
        {"NaN rotation", [](auto& g) -> engine::Collider2D& { g.transform().SetLocalRotation({0, 0, kNaN, 1}); return g.template AddComponent<engine::BoxCollider2D>(); }},
    };
    // A healthy box well below the origin, where the bad colliders are placed, so the two cannot
    // be confused in the queries.
    auto& good = Box("good", {0, -5});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        engine::LogCapture log;
        auto& g = Object(c.object, {0, 0});
        engine::Collider2D& collider = c.make(g);
        EXPECT_FALSE(collider.HasShapes());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, std::string("'") + c.object + "'"));
        // The world still answers, and a step runs.
        EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, -5}), &good);
        // The ray runs from x = -3 to x = 3 straight through the bad object, so a hit would mean
        // that it had a shape after all.
        EXPECT_FALSE(Physics2D::Raycast({-3, 0}, {1, 0}, 6));
        Step();
        // Removed at once, so the origin is empty for the next case.
        engine::DestroyImmediate(&g);
    }
}

TEST_F(BadInputTest, FixingTheValueBringsTheShapeBackAndTheWarningIsNotRepeated) {
    // Capturing starts before the box is made, because the zero size is expected to warn right
    // then.
    engine::LogCapture log;
    auto& box = Box("crate", {0, 0}, {0, 0});
    Step(5);
    EXPECT_EQ(log.Count("'crate'"), 1u) << "one warning per change, not one per step";
    box.SetSize({1, 1});
    EXPECT_TRUE(box.HasShapes());
    box.transform().SetLocalRotation({0, 0, kNaN, 1});
    EXPECT_FALSE(box.HasShapes());
    box.transform().SetLocalRotation(engine::Quaternion::Identity());
    box.transform().SetPosition({2, 0, 0});
    EXPECT_TRUE(box.HasShapes());
    // The transform itself refuses a NaN position: the box stays where it was.
    box.transform().SetPosition({kNaN, 0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{2, 0}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{2, 0}), &box);
}

TEST_F(BadInputTest, BodiesRefuseBadNumbersAndABadPoseDoesNotPoisonTheWorld) {
    Box("ground", {0, -0.5f}, {20, 1});
    auto& crate = Box("crate", {0, 3});
    auto& rb = crate.gameObject().AddComponent<engine::Rigidbody2D>();
    auto& lost = Box("lost", {5, 3});
    auto& lostBody = lost.gameObject().AddComponent<engine::Rigidbody2D>();

    // Capturing starts after the setup, so the count below covers just the four refused calls, one
    // warning each.
    engine::LogCapture log;
    rb.SetVelocity({kNaN, 0});
    rb.AddForce({kInf, 0});
    rb.SetMass(0);
    rb.SetGravityScale(kNaN);
    EXPECT_EQ(log.Count("'crate'"), 4u);
    // Both the NaN velocity and the infinite force must leave the velocity at zero, and the
    // refused mass leaves the value of 1.
    EXPECT_EQ(rb.velocity(), (Vec2{0, 0}));
    EXPECT_FLOAT_EQ(rb.mass(), 1);

    lost.transform().SetLocalRotation({0, 0, kNaN, 1});
    // A fall of 2.5 units takes about 0.71 s, or 36 steps of 0.02 s, so 100 steps leave time to
    // settle. The ground's top is at 0, which puts the centre of a resting crate at 0.5.
    Step(100);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'lost'"));
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.02f) << "the rest of the world still simulates";
    EXPECT_TRUE(std::isfinite(rb.velocity().y));
    EXPECT_FLOAT_EQ(lost.transform().position().y, 3) << "left out of the simulation";
    // The body was held at height 3, so it now makes the same fall as the crate did.
    lost.transform().SetLocalRotation(engine::Quaternion::Identity());
    Step(100);
    EXPECT_NEAR(lost.transform().position().y, 0.5f, 0.02f) << "and the lost body comes back";
    EXPECT_TRUE(std::isfinite(lostBody.velocity().y));
}

TEST_F(BadInputTest, LargeConvexPolygonsAreSplitNotRefused) {
    std::vector<Vec2> points;
    for (int i = 0; i < 12; ++i) {
        // Twelve points evenly spaced on the unit circle, counter-clockwise from (1, 0).
        float a = static_cast<float>(i) / 12 * 2 * engine::kPi;
        points.push_back({std::cos(a), std::sin(a)});
    }
    engine::LogCapture log;
    auto& poly = Object("wheel", {0, 0}).AddComponent<engine::PolygonCollider2D>();
    poly.SetPoints(points);
    EXPECT_TRUE(poly.HasShapes());
    EXPECT_FALSE(log.Contains("'wheel'"));
    auto hit = Physics2D::Raycast({-3, 0}, {1, 0}, 5);
    ASSERT_TRUE(hit);
    // Point 6 lies at angle pi, that is at (-1, 0), so a ray from x = -3 travels 2 units.
    EXPECT_NEAR(hit.distance, 2, 1e-5f);
    // At height 0.1 the rim is at about x = 0.97, so this point is just inside and shows that the
    // shape reaches out to its corners.
    EXPECT_TRUE(poly.OverlapPoint({0.9f, 0.1f}));
}

}  // namespace
}  // namespace physicstest
