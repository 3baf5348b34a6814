// Ray and shape casts, with the cases the raycast box motor depends on: a box of 1x1 at the origin
// casts from 0.015 inside its edges, so a wall 0.5 from its right edge is hit at 0.515.

#include <cmath>

#include "PhysicsFixture.h"
#include "engine/physics/EdgeCollider2D.h"

namespace physicstest {
namespace {

using engine::LayerMask;
using engine::Physics2D;
using engine::QueryFilter;

// Checks ray and shape casts against one fixed world, mostly through tables of cases. SetUp places
// the targets in horizontal lanes, and each case picks a lane by the y of its origin and names the
// collider it should meet. Hits are compared by object name, distance and normal, so every
// expected number follows from the positions in SetUp. Changing a position or the creation order
// there changes results in several tests, because ties are settled by age.
constexpr float kSkin = 0.015f;
// This is 0.485, the x where the motor-style rays start; a face at x = 1 is therefore 0.515 away.
constexpr float kRightEdge = 0.5f - kSkin;

class RaycastTest : public PhysicsFixture {
protected:
    // The base SetUp must come first, since it prepares the engine and the physics system that the
    // boxes below are added to.
    void SetUp() override {
        PhysicsFixture::SetUp();
        // One lane per case family, far enough apart that no ray strays into another lane.
        Box("wall", {1.5f, 0});
        // Its left face is at 0.8 - 0.1 = 0.7, ahead of wall5's face at 1.0, so a ray meets the
        // trigger first unless triggers are excluded.
        Box("trigger", {0.8f, 5}, {0.2f, 1}, 0, true);
        Box("wall5", {1.5f, 5});
        Box("wall18", {1.5f, 10}, {1, 1}, 18);
        Box("wall17", {3.5f, 10}, {1, 1}, 17);
        Box("wall31", {1.5f, 15}, {1, 1}, 31);
        Box("inside", {0, 20});
        // Kept as the object, not the collider, because the filter ignores by game object. It
        // shares layer 15 with wall25, so a mask alone cannot separate the two.
        self_ = &Box("self", {0, 25}, {1, 1}, 15).gameObject();
        Box("wall25", {1.5f, 25}, {1, 1}, 15);
        auto& circle = Object("circle", {2, 30}).AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(0.5f);
        auto& edge = Object("edge", {1, 35}).AddComponent<engine::EdgeCollider2D>();
        edge.SetPoints({{0, -1}, {0, 1}});
        Box("tieA", {1.5f, 40});
        // Raised by 0.1 so that it is a distinct box, yet its left face is also at x = 1 and the
        // ray at y = 40 crosses both.
        Box("tieB", {1.5f, 40.1f});
        // Turned by 45 degrees, the box has its left corner 0.7071 from the centre. At y = 45.2
        // the face has receded by 0.2, giving 3 - 0.7071 + 0.2 = 2.4929.
        Box("diamond", {3, 45}).transform().SetEulerAngles({0, 0, 45});
    }
    engine::GameObject* self_ = nullptr;
};

struct RayCase {
    const char* name;
    Vec2 origin;
    Vec2 direction;
    float distance;
    LayerMask mask;
    bool includeTriggers;
    bool ignoreSelf;
    const char* expect;  // "" for no hit
    // Measured in world units along the normalized direction; unused when no hit is expected, like
    // the normal.
    float expectDistance;
    Vec2 expectNormal;
};

TEST_F(RaycastTest, NearestHitFollowsTheMotorRules) {
    const LayerMask all = LayerMask::Everything();
    const float nan = std::nanf("");
    // A ray that starts inside a collider hits it at distance 0, with a normal opposite to the ray
    // since no face was crossed; this holds even for zero length. A zero direction or a NaN origin
    // gives no hit, although the zero direction case also starts inside a box.
    const RayCase cases[] = {
        {"wall 0.5 from the right edge", {kRightEdge, 0}, {1, 0}, 1 + kSkin, all, true, false, "wall", 0.515f, {-1, 0}},
        {"ray too short to reach", {kRightEdge, 0}, {1, 0}, 0.5f, all, true, false, "", 0, {}},
        {"trigger included by default", {kRightEdge, 5}, {1, 0}, 1 + kSkin, all, true, false, "trigger", 0.215f, {-1, 0}},
        {"trigger excluded", {kRightEdge, 5}, {1, 0}, 1 + kSkin, all, false, false, "wall5", 0.515f, {-1, 0}},
        {"mask of layer 18 only", {kRightEdge, 10}, {1, 0}, 5, LayerMask::Of(18), true, false, "wall18", 0.515f, {-1, 0}},
        {"mask of layer 17 passes layer 18", {kRightEdge, 10}, {1, 0}, 5, LayerMask::Of(17), true, false, "wall17", 2.515f, {-1, 0}},
        {"mask without 17 and 18", {kRightEdge, 10}, {1, 0}, 5, LayerMask(~((1u << 17) | (1u << 18))), true, false, "", 0, {}},
        {"mask of layer 31", {kRightEdge, 15}, {1, 0}, 5, LayerMask::Of(31), true, false, "wall31", 0.515f, {-1, 0}},
        {"mask without layer 31", {kRightEdge, 15}, {1, 0}, 5, LayerMask(~(1u << 31)), true, false, "", 0, {}},
        {"start inside, going right", {0.2f, 20}, {1, 0}, 1, all, true, false, "inside", 0, {-1, 0}},
        {"start inside, going up", {0.2f, 20}, {0, 3}, 1, all, true, false, "inside", 0, {0, -1}},
        {"start inside, zero length", {0.2f, 20}, {1, 0}, 0, all, true, false, "inside", 0, {-1, 0}},
        {"own box hit at 0 when not ignored", {kRightEdge, 25}, {1, 0}, 1 + kSkin, LayerMask::Of(15), true, false, "self", 0, {-1, 0}},
        {"own box ignored", {kRightEdge, 25}, {1, 0}, 1 + kSkin, LayerMask::Of(15), true, true, "wall25", 0.515f, {-1, 0}},
        {"circle", {0, 30}, {1, 0}, 5, all, true, false, "circle", 1.5f, {-1, 0}},
        {"edge", {0, 35}, {1, 0}, 5, all, true, false, "edge", 1.0f, {-1, 0}},
        {"equal distance goes to the older collider", {0, 40}, {1, 0}, 5, all, true, false, "tieA", 1.0f, {-1, 0}},
        {"rotated box face", {0, 45.2f}, {1, 0}, 5, all, true, false, "diamond", 2.4928932f, {-0.70710678f, 0.70710678f}},
        {"zero direction", {0.2f, 20}, {0, 0}, 1, all, true, false, "", 0, {}},
        {"NaN origin", {nan, 0}, {1, 0}, 1, all, true, false, "", 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        QueryFilter filter{c.mask, c.includeTriggers, c.ignoreSelf ? self_ : nullptr};
        auto hit = Physics2D::Raycast(c.origin, c.direction, c.distance, filter);
        // A miss has no collider to read, so the case ends before the checks that dereference it.
        if (c.expect[0] == 0) {
            EXPECT_FALSE(hit) << "hit " << hit.collider->gameObject().name();
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
        EXPECT_NEAR(hit.distance, c.expectDistance, 1e-5f);
        EXPECT_NEAR(hit.normal.x, c.expectNormal.x, 1e-5f);
        EXPECT_NEAR(hit.normal.y, c.expectNormal.y, 1e-5f);
        // One case passes the direction (0, 3); without normalizing, the expected point would be
        // scaled by 3.
        Vec2 dir = c.direction.Normalized();
        EXPECT_NEAR(hit.point.x, c.origin.x + dir.x * c.expectDistance, 1e-5f);
        EXPECT_NEAR(hit.point.y, c.origin.y + dir.y * c.expectDistance, 1e-5f);
        // The zero-length case has no meaningful fraction and would divide by zero.
        if (c.distance > 0) {
            EXPECT_NEAR(hit.fraction, c.expectDistance / c.distance, 1e-5f);
        }
    }
}

TEST_F(RaycastTest, RaycastAllIsSortedByDistanceAndLimitedByTheBuffer) {
    auto hits = Physics2D::RaycastAll({0, 5}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "trigger");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "wall5");
    EXPECT_LT(hits[0].distance, hits[1].distance);

    engine::RaycastHit2D one[1];
    // With room for one hit the nearest is kept, not just whichever collider was created or
    // visited first.
    ASSERT_EQ(Physics2D::RaycastNonAlloc({0, 5}, {1, 0}, one, 10), 1);
    EXPECT_EQ(one[0].collider->gameObject().name(), "trigger");

    // A ray that starts inside reports that collider first, at 0.
    hits = Physics2D::RaycastAll({0.4f, 25}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "self");
    EXPECT_EQ(hits[0].distance, 0);
    // The ray starts at x = 0.4 and wall25's face is at 1.0, leaving 0.6.
    EXPECT_NEAR(hits[1].distance, 0.6f, 1e-5f);

    // The two overlapping boxes at the same distance: older first.
    hits = Physics2D::RaycastAll({0, 40}, {1, 0}, 10);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider->gameObject().name(), "tieA");
    EXPECT_EQ(hits[1].collider->gameObject().name(), "tieB");
}

TEST_F(RaycastTest, ShapeCastsStopWhereTheShapeTouches) {
    struct CastCase {
        const char* name;
        bool box;
        Vec2 center;
        float distance;
        bool includeTriggers;
        const char* expect;
        float expectDistance;
    };
    // The distance is how far the centre travels before contact. The box's leading face starts at
    // 0.5, so the wall at 1.0 stops it after 0.5 and the trigger at 0.7 after 0.2. For the two
    // circles the centres are 2 apart and the radii add up to 1, leaving 1.0.
    const CastCase cases[] = {
        {"box to the wall", true, {0, 0}, 2, true, "wall", 0.5f},
        {"box too short", true, {0, 0}, 0.4f, true, "", 0},
        {"box meets the trigger", true, {0, 5}, 2, true, "trigger", 0.2f},
        {"box passes the excluded trigger", true, {0, 5}, 2, false, "wall5", 0.5f},
        {"box starting in a collider", true, {0.2f, 20}, 2, true, "inside", 0},
        {"circle to the circle", false, {0, 30}, 3, true, "circle", 1.0f},
        {"circle to the edge", false, {0, 35}, 3, true, "edge", 0.5f},
    };
    for (const CastCase& c : cases) {
        SCOPED_TRACE(c.name);
        QueryFilter filter{LayerMask::Everything(), c.includeTriggers};
        auto hit = c.box ? Physics2D::BoxCast(c.center, {1, 1}, 0, {1, 0}, c.distance, filter)
                         : Physics2D::CircleCast(c.center, 0.5f, {1, 0}, c.distance, filter);
        if (c.expect[0] == 0) {
            EXPECT_FALSE(hit);
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit.collider->gameObject().name(), c.expect);
        EXPECT_NEAR(hit.distance, c.expectDistance, 1e-4f);
        // The centroid is where the shape's centre stands at contact, unlike the touching point on
        // its outline.
        EXPECT_NEAR(hit.centroid.x, c.center.x + c.expectDistance, 1e-4f);
        EXPECT_NEAR(hit.normal.x, -1, 1e-3f);
    }
}

TEST_F(RaycastTest, MovingTheBoxIntoTheWallFromTheSideStopsAtTheFace) {
    // A fan of 9 rays from DownRight to UpRight, as the motor casts them: all hit at 0.515.
    for (int i = 0; i <= 8; ++i) {
        // Spreads the rays evenly from -0.485 to 0.485 in steps of 0.12125, with i = 4 at y = 0.
        // The outermost ones stay 0.015 within the wall's ends at -0.5 and 0.5.
        float y = -0.5f + kSkin + (1 - 2 * kSkin) * static_cast<float>(i) / 8;
        auto hit = Physics2D::Raycast({kRightEdge, y}, {1, 0}, 1 + kSkin);
        ASSERT_TRUE(hit) << i;
        // Taking the skin off turns the ray's length into the free space in front of the box's
        // real edge, 0.515 - 0.015 = 0.5.
        EXPECT_NEAR(hit.distance - kSkin, 0.5f, 1e-5f) << i;
    }
}

}  // namespace
}  // namespace physicstest
