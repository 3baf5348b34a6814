// Shapes follow their transforms before the very next query: moves, rotations, scales (a negative
// scale mirrors), parents, and changes of the collider's own settings.

#include "PhysicsFixture.h"
#include "engine/core/Objects.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"

namespace physicstest {
namespace {

using engine::Physics2D;

// Checks that collider shapes are up to date whenever they are queried, without a step in between.
// Each test changes a transform, a parent, a collider setting or a body, then probes points that
// lie inside only the old or only the new shape. Most points are tested in pairs, one that must be
// inside and one that must not, so a stale shape fails as surely as a missing one. Step is called
// only where a body has to move its colliders.
class SyncTest : public PhysicsFixture {};

TEST_F(SyncTest, AQueryRightAfterAMoveSeesTheNewPosition) {
    auto& box = Box("box", {0, 0});
    auto hit = Physics2D::Raycast({5, 0}, {-1, 0}, 10);
    ASSERT_TRUE(hit);
    // The ray comes from the right and meets the face at 0.5; after the move to x = 3 that face is
    // at 3.5 and the distance drops to 1.5.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);

    box.transform().SetPosition({3, 0, 0});  // no step between the move and the queries
    hit = Physics2D::Raycast({5, 0}, {-1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{3, 0}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, 0}), nullptr);
    EXPECT_NEAR(box.bounds().center.x, 3, 1e-6f);

    // Moving the parent moves the child's shapes too.
    auto& parent = Object("parent", {0, 0});
    // The parent is still at the origin with no rotation or scale, so the box stays at (3, 0) and
    // the later move of 10 in y puts it at (3, 10).
    box.transform().SetParent(&parent.transform());
    parent.transform().SetPosition({0, 10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{3, 10}), &box);
}

struct PoseCase {
    const char* name;
    Vec3 scale;
    float rotation;  // degrees about z
    Vec2 offset;
    // World points; the object stands at the origin, so they show directly where scale and
    // rotation carry the offset.
    std::vector<Vec2> inside;
    std::vector<Vec2> outside;
};

TEST_F(SyncTest, ScaleRotationAndMirroringShapeTheBox) {
    // A 1x1 box whose offset (1, 0.25) puts it right of and a little above its object at the origin.
    const PoseCase cases[] = {
        {"plain", {1, 1, 1}, 0, {1, 0.25f}, {{1, 0.25f}, {1.4f, 0.7f}}, {{-1, 0.25f}, {1, -0.4f}}},
        {"mirrored in x", {-1, 1, 1}, 0, {1, 0.25f}, {{-1, 0.25f}, {-1.4f, 0.7f}}, {{1, 0.25f}}},
        {"mirrored in y", {1, -1, 1}, 0, {1, 0.25f}, {{1, -0.25f}, {1.4f, -0.7f}}, {{1, 0.6f}}},
        {"mirrored in both", {-1, -1, 1}, 0, {1, 0.25f}, {{-1, -0.25f}}, {{1, 0.25f}, {-1, 0.6f}}},
        {"scaled twice", {2, 2, 1}, 0, {1, 0.25f}, {{2, 0.5f}, {2.9f, 1.4f}}, {{0.9f, 0.5f}, {3.1f, 0.5f}}},
        {"rotated a quarter", {1, 1, 1}, 90, {1, 0.25f}, {{-0.25f, 1}, {-0.7f, 1.4f}}, {{1, 0.25f}}},
        {"rotated and mirrored", {-1, 1, 1}, 90, {1, 0.25f}, {{-0.25f, -1}}, {{-0.25f, 1}, {1, 0.25f}}},
    };
    for (const PoseCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& box = Box("box", {0, 0});
        box.SetOffset(c.offset);
        box.transform().SetLocalScale(c.scale);
        box.transform().SetEulerAngles({0, 0, c.rotation});
        for (Vec2 p : c.inside) EXPECT_TRUE(box.OverlapPoint(p)) << p.x << "," << p.y;
        for (Vec2 p : c.outside) EXPECT_FALSE(box.OverlapPoint(p)) << p.x << "," << p.y;
        // Removed at once, so the boxes of earlier cases do not pile up in the scene.
        engine::DestroyImmediate(&box.gameObject());
    }
}

TEST_F(SyncTest, MirroringAParentMirrorsPolygonsCapsulesAndBodies) {
    // The flipped hero: a parent with x scale -1 carrying a body and an asymmetric triangle.
    auto& hero = Object("hero", {0, 0});
    hero.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto& part = Object("part", {0, 0});
    part.transform().SetParent(&hero.transform());
    auto& triangle = part.AddComponent<engine::PolygonCollider2D>();
    // The slanted side falls from y = 1 to 0 over x = 2. At x = 1.5 it is at 0.25, so the probe at
    // y = 0.1 is inside, and the mirrored triangle does not cover it.
    triangle.SetPoints({{0, 0}, {2, 0}, {0, 1}});
    auto& capsule = Object("capsule", {0, 5}).AddComponent<engine::CapsuleCollider2D>();
    capsule.SetSize({1, 3});
    capsule.SetOffset({2, 0});
    // Parented while the hero is unscaled at the origin, so the capsule stays centred on (2, 5)
    // until the flip.
    capsule.transform().SetParent(&hero.transform());

    EXPECT_TRUE(triangle.OverlapPoint({1.5f, 0.1f}));
    EXPECT_TRUE(capsule.OverlapPoint({2, 6.4f}));
    hero.transform().SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(triangle.OverlapPoint({-1.5f, 0.1f}));
    EXPECT_FALSE(triangle.OverlapPoint({1.5f, 0.1f}));
    EXPECT_TRUE(capsule.OverlapPoint({-2, 6.4f}));
    // The mirrored top cap is centred on (-2, 6) with radius 0.5. This point is about 0.64 from
    // it, outside the cap though within the 1x3 rectangle around the capsule.
    EXPECT_FALSE(capsule.OverlapPoint({-2.45f, 6.45f})) << "the rounded end";
    EXPECT_FALSE(capsule.OverlapPoint({2, 5}));
    // The collider sits on a child without a body of its own and attaches to the one on its
    // parent.
    EXPECT_EQ(triangle.attachedRigidbody(), hero.GetComponent<engine::Rigidbody2D>());

    // Still mirrored after a step moves the body.
    hero.GetComponent<engine::Rigidbody2D>()->SetVelocity({50, 0});
    Step();
    // The step carries the hero 1 unit right, so the triangle now runs from x = 1 to its tip at
    // -1. The probe at -0.5 matches the earlier one at -1.5, which is now past the tip.
    EXPECT_TRUE(triangle.OverlapPoint({-0.5f, 0.1f}));
    EXPECT_FALSE(triangle.OverlapPoint({-1.5f, 0.1f}));
}

TEST_F(SyncTest, ChangingSizeOrOffsetTakesEffectAtOnce) {
    auto& box = Box("box", {0, 0});
    EXPECT_FALSE(box.OverlapPoint({1.2f, 0}));
    box.SetSize({3, 1});
    EXPECT_TRUE(box.OverlapPoint({1.2f, 0}));
    EXPECT_NEAR(box.bounds().size().x, 3, 1e-6f);
    box.SetOffset({0, 2});
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, 2}), &box);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, 0}), nullptr);

    auto& circle = Object("circle", {10, 0}).AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(2);
    EXPECT_TRUE(circle.OverlapPoint({11.9f, 0}));
    // Scale multiplies the radius, 2 * 0.5 = 1, so the circle reaches x = 11 and no longer 12.
    circle.transform().SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_FALSE(circle.OverlapPoint({11.9f, 0}));
    EXPECT_TRUE(circle.OverlapPoint({10.9f, 0}));
}

TEST_F(SyncTest, AddingAndRemovingABodyMovesTheColliderOver) {
    auto& box = Box("box", {0, 0});
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    auto& rb = box.gameObject().AddComponent<engine::Rigidbody2D>();
    EXPECT_EQ(box.attachedRigidbody(), &rb);
    // Without gravity the velocity alone decides the move, exactly 1 unit up in one step.
    rb.SetGravityScale(0);
    rb.SetVelocity({0, 50});
    Step();
    EXPECT_NEAR(box.bounds().center.y, 1, 1e-4f);
    engine::DestroyImmediate(&rb);
    EXPECT_EQ(box.attachedRigidbody(), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, 1}), &box) << "still in the world, on a static body";
    Step();
    // The velocity went with the body, so the box stays where the first step left it.
    EXPECT_NEAR(box.transform().position().y, 1, 1e-4f);
}

TEST_F(SyncTest, CopiesOfATemplateBringTheirDesignerValues) {
    auto& prefab = engine::GameObject::CreateTemplate("crate");
    auto& box = prefab.AddComponent<engine::BoxCollider2D>();
    box.SetSize({3, 1});
    box.SetOffset({0, 0.5f});
    box.SetIsTrigger(true);
    prefab.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The point lies inside a 3x1 box with this offset but outside a default 1x1 box, so the same
    // probe below also proves that size and offset were copied.
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{1.2f, 0.5f}), nullptr) << "templates are not in the world";

    auto& copy = engine::Instantiate(prefab);
    auto* found = Physics2D::OverlapPoint(Vec2{1.2f, 0.5f});
    ASSERT_NE(found, nullptr);
    // Compares the owning objects, to show that the query found the copy and not the template's
    // own collider.
    EXPECT_EQ(&found->gameObject(), &copy);
    EXPECT_TRUE(found->isTrigger());
    ASSERT_NE(found->attachedRigidbody(), nullptr);
    // A new body is dynamic unless told otherwise, so Kinematic can only have come from the
    // template.
    EXPECT_EQ(found->attachedRigidbody()->bodyType(), engine::RigidbodyType2D::Kinematic);
}

}  // namespace
}  // namespace physicstest
