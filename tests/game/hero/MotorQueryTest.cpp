// The ray queries under the feet and beside the body, the corner origins, and the collision
// state's text.

#include "MotorFixture.h"
#include "engine/physics/Rigidbody2D.h"

namespace herotest {
namespace {

using Game::Gameplay::RaycastController;

// Places boxes at hand-computed gaps from a motor body and checks what its rays report below and
// beside it, where their origins lie and how a finished move reads as text. Positions are box
// centres, so an edge is the centre plus or minus half the size, and rays start one skin width,
// 0.015, inside the body's edge. Box puts a collider directly on an object, while BoxOnBody puts
// it on a child of a rigidbody, which shows whether a query answers with the collider's object or
// the body's.
class MotorQueryTest : public MotorFixture {
protected:
    // A kinematic body whose collider sits on a child: queries answer the body's object.
    engine::BoxCollider2D& BoxOnBody(const std::string& name, Vec2 position, Vec2 size = {1, 1}) {
        // Root and part share one position, so parenting adds no offset. The returned collider
        // belongs to the child; tests reach the body's object through its parent.
        auto& root = Object(name + " body", position);
        root.AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& part = Object(name, position);
        part.transform().SetParent(&root.transform());
        auto& box = part.AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        return box;
    }
};

TEST_F(MotorQueryTest, ObjectUnderFoot) {
    auto& body = Body();
    EXPECT_EQ(body.GetObjectUnderFoot(), nullptr);

    // 0.3 below the feet; the rays start 0.015 inside and reach 0.03 + distance, so 0.285 is enough.
    auto& floor = Box("floor", {0, -1.3f}, {4, 1});
    // The floor's top is at -1.3 + 0.5 = -0.8 and the rays start at -0.485, a gap of 0.315. A
    // distance of 0.275 reaches 0.305 and misses; 0.295 reaches 0.325 and hits.
    EXPECT_EQ(body.GetObjectUnderFoot(), nullptr);
    EXPECT_EQ(body.GetObjectUnderFoot(0.275f), nullptr);
    EXPECT_EQ(body.GetObjectUnderFoot(0.295f), &floor.gameObject());

    // Asks for more than the 0.3 gap, so the floor stops the body and the default reach then finds
    // it.
    body.Move({0, -1});
    EXPECT_EQ(body.GetObjectUnderFoot(), &floor.gameObject());
}

TEST_F(MotorQueryTest, UnderFootSkipsTriggersAndOtherLayersAndNamesTheBody) {
    auto& body = Body();
    // The sensor covers the ray starts and decor lies under rays left of the crate, so either
    // would be answered first if it were not filtered out.
    Box("sensor", {0, -0.6f}, {4, 0.4f}, kGround, true);
    Box("decor", {-0.3f, -0.6f}, {0.2f, 0.2f}, kObstacles);  // outside the default raycast mask
    auto& crate = BoxOnBody("crate", {0.4f, -1.0f});
    EXPECT_EQ(body.GetObjectUnderFoot(), &crate.transform().parent()->gameObject());
}

TEST_F(MotorQueryTest, FirstRayFromTheLeftDecidesUnderFoot) {
    auto& body = Body();
    // Spans x -0.6 to -0.2, so the leftmost ray, at x -0.485, meets it. Both tops are at y -0.5;
    // ray order decides, not distance.
    auto& left = Box("left", {-0.4f, -0.9f}, {0.4f, 0.8f});
    Box("right", {0.4f, -0.6f}, {0.4f, 0.2f});  // nearer, but under later rays
    EXPECT_EQ(body.GetObjectUnderFoot(0.5f), &left.gameObject());
}

TEST_F(MotorQueryTest, ObjectOnSide) {
    auto& body = Body();
    // Its left edge is at 0.51, 0.025 from the ray starts at 0.485 and so within the 0.03 reach.
    auto& enemy = BoxOnBody("enemy", {1.01f, 0.2f});
    Box("far", {-1.1f, 0});  // 0.1 away: beyond twice the skin
    EXPECT_EQ(body.GetObjectOnSide(true), &enemy.transform().parent()->gameObject());
    EXPECT_EQ(body.GetObjectOnSide(false), nullptr);

    // Overlaps the body's left edge, so only its being a trigger keeps it out of the answer.
    Box("sensor", {-0.6f, 0}, {0.4f, 1}, kGround, true);
    EXPECT_EQ(body.GetObjectOnSide(false), nullptr);
}

TEST_F(MotorQueryTest, TryGetObjectOnSideGivesTheColliderDistanceAndDirection) {
    auto& body = Body();
    auto& enemy = BoxOnBody("enemy", {-1.01f, 0});
    CharacterController2d::ObjectInfo info;
    // The sign of the direction picks the side, and the value comes back unscaled.
    ASSERT_TRUE(body.TryGetObjectOnSide(-2, info));
    EXPECT_EQ(info.Object.get(), &enemy.gameObject());  // the collider's own object, not the body's
    EXPECT_NEAR(info.Distance, kSkin + 0.01f, kEps);
    EXPECT_EQ(info.Direction, -2);

    // Reuses the filled info on purpose: a miss must clear the object, distance and direction of
    // the earlier hit.
    EXPECT_FALSE(body.TryGetObjectOnSide(1, info));
    EXPECT_EQ(info.Object.get(), nullptr);
    EXPECT_EQ(info.Distance, 0);
    EXPECT_EQ(info.Direction, 0);
}

TEST_F(MotorQueryTest, OriginsFollowTheObjectAndTheCollider) {
    auto& body = Body({1, 2}, "", {2, 1});
    body.RecalculateRaycastsOrigins();
    // A reference, so the checks after the second recalculation read the new corners through it.
    const auto& o = body.Origins();
    EXPECT_NEAR(o.UpLeft.x, 0.015f, kEps);
    EXPECT_NEAR(o.UpLeft.y, 2.485f, kEps);
    EXPECT_NEAR(o.DownLeft.y, 1.515f, kEps);
    EXPECT_NEAR(o.UpRight.x, 1.985f, kEps);
    EXPECT_NEAR(o.DownRight.x, 1.985f, kEps);
    EXPECT_NEAR(o.DownRight.y, 1.515f, kEps);

    // The offset moves the 2 wide box to x -0.5 to 1.5 around an object at 0; the skin then insets
    // both ends by 0.015.
    body.BoxCollider()->SetOffset({0.5f, 0});
    body.transform().SetPosition({0, 0, 0});
    body.RecalculateRaycastsOrigins();
    EXPECT_NEAR(o.DownLeft.x, -0.485f, kEps);
    EXPECT_NEAR(o.DownLeft.y, -0.485f, kEps);
    EXPECT_NEAR(o.UpRight.x, 1.485f, kEps);
    EXPECT_NEAR(o.UpRight.y, 0.485f, kEps);
}

TEST_F(MotorQueryTest, DesignerDefaults) {
    auto& g = Object("platform", {0, 0});
    auto& platform = g.AddComponent<RaycastController>();
    EXPECT_EQ(platform.VerticalRaycasts(), 8);
    EXPECT_EQ(platform.HorizontalRaycasts(), 8);
    EXPECT_FLOAT_EQ(platform.SkinWidth(), 0.015f);
    auto& motor = g.AddComponent<CharacterController2d>();
    EXPECT_TRUE(motor.DetectCollisions);
    EXPECT_EQ(motor.IgnoreOneWayCollidersTimer, 0);
    EXPECT_EQ(engine::TypeRegistry::DisplayName(typeid(motor)), "Game.Gameplay.CharacterController2d");
    EXPECT_EQ(engine::TypeRegistry::DisplayName(typeid(platform)), "Game.Gameplay.RaycastController");
}

TEST_F(MotorQueryTest, CollisionStateText) {
    auto& wall = Box("wall", {1.5f, 0});
    Box("floor", {0, -1.5f}, {8, 1});
    auto& body = Body();
    EXPECT_EQ(body.State.ToString(), "[CollisionState] \nr: False, \nl: False, \na: False, \nb: False");

    // Wall and floor are each 0.5 away, so a move of 1 on both axes is blocked on both.
    body.Move({1, -1});
    EXPECT_EQ(body.State.ToString(), "[CollisionState] \nr: True wall, \nl: False, \na: False, \nb: True floor");

    // A last collider destroyed since the move leaves its name out rather than failing.
    engine::DestroyImmediate(&wall.gameObject());
    // The flag records the last move, not the present scene, so it stays True without the wall.
    EXPECT_EQ(body.State.ToString(), "[CollisionState] \nr: True, \nl: False, \na: False, \nb: True floor");

    body.State.Reset();
    EXPECT_FALSE(body.State.HasCollision());
    EXPECT_EQ(body.State.ToString(), "[CollisionState] \nr: False, \nl: False, \na: False, \nb: False");
}

}  // namespace
}  // namespace herotest
