// Move: the sideways and vertical passes, one-way platforms, triggers, masks combined by exclusive
// or, and what a move leaves in the collision state.

#include <stdexcept>

#include "engine/core/Time.h"

#include "MotorFixture.h"

namespace herotest {
namespace {

class MotorMoveTest : public MotorFixture {};

// Falls at a steady speed through its motor every frame, as the hero's controller drives it.
class Faller : public engine::Behaviour {
public:
    CharacterController2d* motor = nullptr;
    float speed = 5;
    void Update() override { motor->Move({0, -speed * engine::Time::DeltaTime()}); }
};

struct WallCase {
    const char* name;
    float wallX;  // centre of a 1x1 wall level with the body
    float dx;
    float expectMove;
    bool right, left;
};

TEST_F(MotorMoveTest, SidewaysMoveStopsAtTheWall) {
    const WallCase cases[] = {
        // The ray starts 0.015 inside the box and meets the wall at 0.515: exactly 0.5 is left.
        {"wall 0.5 right of the edge", 1.5f, 1, 0.5f, true, false},
        {"wall 0.5 left of the edge", -1.5f, -1, -0.5f, false, true},
        {"wall out of reach", 1.5f, 0.3f, 0.3f, false, false},
        {"moving away from the wall", 1.5f, -0.4f, -0.4f, false, false},
        {"touching the wall already", 1.0f, 0.2f, 0, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& wall = Box("wall", {c.wallX, 0});
        auto& body = Body();
        const Vec2 moved = body.Move({c.dx, 0});
        EXPECT_NEAR(moved.x, c.expectMove, kEps);
        EXPECT_EQ(moved.y, 0);
        EXPECT_NEAR(Position(body).x, c.expectMove, kEps);
        EXPECT_EQ(body.State.Right, c.right);
        EXPECT_EQ(body.State.Left, c.left);
        EXPECT_FALSE(body.State.Above || body.State.Below);
        if (c.right) {
            EXPECT_EQ(body.State.LastColliderRight.get(), &wall.gameObject());
        }
        if (c.left) {
            EXPECT_EQ(body.State.LastColliderLeft.get(), &wall.gameObject());
        }
        Remove({&wall, &body});
    }
}

TEST_F(MotorMoveTest, NearestOfTwoWallsWinsWhicheverRaysMeetIt) {
    // A low near wall met by the first rays, or a high one met by the last: either way the far
    // wall, which the other rays reach, must neither lengthen the move nor be the one named.
    for (float nearY : {-0.4f, 0.4f}) {
        SCOPED_TRACE(nearY);
        auto& near = Box("near", {0.9f, nearY}, {0.6f, 0.2f});
        auto& far = Box("far", {1.6f, 0});
        auto& body = Body();
        EXPECT_NEAR(body.Move({1, 0}).x, 0.1f, kEps);
        EXPECT_EQ(body.State.LastColliderRight.get(), &near.gameObject());
        Remove({&near, &far, &body});
    }
}

TEST_F(MotorMoveTest, FallsOntoTheFloorAndRisesIntoTheCeiling) {
    auto& floor = Box("floor", {0, -1.5f}, {4, 1});
    auto& ceiling = Box("ceiling", {0, 2}, {4, 1});
    auto& body = Body();

    EXPECT_NEAR(body.Move({0, -1}).y, -0.5f, kEps);
    EXPECT_TRUE(body.State.Below);
    EXPECT_TRUE(body.State.Grounded());
    EXPECT_FALSE(body.State.Above);
    EXPECT_EQ(body.State.LastColliderBelow.get(), &floor.gameObject());

    // From resting on the floor up to the ceiling's underside at 1.5: a rise of 1.5.
    EXPECT_NEAR(body.Move({0, 3}).y, 1.5f, kEps);
    EXPECT_TRUE(body.State.Above);
    EXPECT_FALSE(body.State.Below);
    EXPECT_EQ(body.State.LastColliderAbove.get(), &ceiling.gameObject());
    EXPECT_NEAR(Position(body).y, 1.0f, kEps);
}

TEST_F(MotorMoveTest, VerticalRaysStartWhereTheSidewaysMoveEnds) {
    // A ledge that begins right of the body: only rays shifted by the sideways move find it.
    auto& ledge = Box("ledge", {2.5f, -1.5f}, {3, 1});
    auto& body = Body();
    const Vec2 moved = body.Move({1.2f, -1});
    EXPECT_NEAR(moved.x, 1.2f, kEps);
    EXPECT_NEAR(moved.y, -0.5f, kEps);
    EXPECT_TRUE(body.State.Below);
    EXPECT_EQ(body.State.LastColliderBelow.get(), &ledge.gameObject());
}

TEST_F(MotorMoveTest, FansReachBothCorners) {
    // Thin posts under one corner only are still found, by the first or the last ray.
    for (float x : {-0.49f, 0.49f}) {
        SCOPED_TRACE(x);
        auto& post = Box("post", {x, -1.5f}, {0.02f, 1});
        auto& body = Body();
        EXPECT_NEAR(body.Move({0, -1}).y, -0.5f, kEps);
        EXPECT_TRUE(body.State.Below);
        Remove({&post, &body});
    }
}

TEST_F(MotorMoveTest, ZeroMoveReportsNothingEvenOnTheGround) {
    Box("floor", {0, -1}, {4, 1});
    auto& body = Body();
    body.Move({0, -0.1f});
    ASSERT_TRUE(body.State.Below);
    const Vec2 before = Position(body);

    const Vec2 moved = body.Move({0, 0});
    EXPECT_EQ(moved.x, 0);
    EXPECT_EQ(moved.y, 0);
    EXPECT_EQ(Position(body).x, before.x);
    EXPECT_EQ(Position(body).y, before.y);
    EXPECT_FALSE(body.State.HasCollision());
}

TEST_F(MotorMoveTest, DisabledMotorKeepsItsLastContacts) {
    Box("floor", {0, -1}, {4, 1});
    auto& body = Body();
    body.Move({0, -0.1f});
    ASSERT_TRUE(body.State.Below);
    const Vec2 before = Position(body);

    body.SetEnabled(false);
    const Vec2 moved = body.Move({1, 1});
    EXPECT_EQ(moved.x, 0);
    EXPECT_EQ(moved.y, 0);
    EXPECT_EQ(Position(body).x, before.x);
    EXPECT_EQ(Position(body).y, before.y);
    EXPECT_TRUE(body.State.Below);
}

TEST_F(MotorMoveTest, WithoutCollisionDetectionTheFullMoveIsApplied) {
    Box("wall", {1.5f, 0});
    Box("floor", {0, -1.5f}, {4, 1});
    auto& body = Body();
    body.DetectCollisions = false;
    const Vec2 moved = body.Move({2, -2});
    EXPECT_EQ(moved.x, 2);
    EXPECT_EQ(moved.y, -2);
    EXPECT_NEAR(Position(body).x, 2, kEps);
    EXPECT_NEAR(Position(body).y, -2, kEps);
    EXPECT_FALSE(body.State.HasCollision());
}

struct OneWayCase {
    const char* name;
    float platformY;  // centre of a 4x0.2 one-way platform
    Vec2 move;
    float dropTimer;
    Vec2 expectMove;
    bool below;
};

TEST_F(MotorMoveTest, OneWayPlatforms) {
    const OneWayCase cases[] = {
        {"falling onto it stops on top", -0.7f, {0, -1}, 0, {0, -0.1f}, true},
        {"rising from below passes through", 0.7f, {0, 1}, 0, {0, 1}, false},
        {"dropping through while the timer runs", -0.7f, {0, -1}, 0.2f, {0, -1}, false},
        {"a timer at 0 has run out", -0.7f, {0, -1}, 0, {0, -0.1f}, true},
        {"a negative timer has run out", -0.7f, {0, -1}, -0.5f, {0, -0.1f}, true},
        {"never a wall", 0, {1, 0}, 0, {1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& platform = Box("platform", {0, c.platformY}, {4, 0.2f}, kOneWay);
        auto& body = Body();
        body.IgnoreOneWayCollidersTimer = c.dropTimer;
        const Vec2 moved = body.Move(c.move);
        EXPECT_NEAR(moved.x, c.expectMove.x, kEps);
        EXPECT_NEAR(moved.y, c.expectMove.y, kEps);
        EXPECT_EQ(body.State.Below, c.below);
        EXPECT_FALSE(body.State.Above || body.State.Right || body.State.Left);
        Remove({&platform, &body});
    }
}

TEST_F(MotorMoveTest, TriggersAreWallsButNeitherFloorsNorCeilings) {
    auto& sensor = Box("sensor", {1.5f, 0}, {1, 1}, kGround, true);
    auto& body = Body();
    EXPECT_NEAR(body.Move({1, 0}).x, 0.5f, kEps);
    EXPECT_TRUE(body.State.Right);
    EXPECT_EQ(body.State.LastColliderRight.get(), &sensor.gameObject());

    Box("sensor below", {0.5f, -1.5f}, {2, 1}, kGround, true);
    EXPECT_NEAR(body.Move({0, -1}).y, -1, kEps);
    EXPECT_FALSE(body.State.Below);

    Box("sensor above", {0.5f, 0}, {2, 1}, kGround, true);
    EXPECT_NEAR(body.Move({0, 1}).y, 1, kEps);
    EXPECT_FALSE(body.State.Above);
}

TEST_F(MotorMoveTest, TriggerOverTheFloorDoesNotHideIt) {
    // A sensor on a ground layer that the body stands inside, with the floor under both.
    Box("water", {0, -0.5f}, {4, 2}, kGround, true);
    auto& floor = Box("floor", {0, -2}, {4, 1});
    auto& body = Body();
    EXPECT_NEAR(body.Move({0, -2}).y, -1, kEps);
    EXPECT_TRUE(body.State.Below);
    EXPECT_EQ(body.State.LastColliderBelow.get(), &floor.gameObject());
}

TEST_F(MotorMoveTest, StartingInsideAColliderMovesBackByTheSkin) {
    auto& block = Box("block", {0.8f, 0});  // overlaps the body's right side
    auto& body = Body();
    const Vec2 moved = body.Move({0.2f, 0});
    EXPECT_NEAR(moved.x, -kSkin, kEps);
    EXPECT_TRUE(body.State.Right);
    EXPECT_EQ(body.State.LastColliderRight.get(), &block.gameObject());

    Box("floor", {0, -0.8f}, {4, 1});  // overlaps the body's bottom
    EXPECT_NEAR(body.Move({0, -0.2f}).y, kSkin, kEps);
    EXPECT_TRUE(body.State.Below);
}

TEST_F(MotorMoveTest, BodyOnItsOwnGroundLayerDoesNotHitItself) {
    // Pushable boxes push boxes: their own layer is in their ground mask.
    auto& body = Body({0, 0}, R"("_groundLayerMask": [8, 10, 11])");
    const Vec2 moved = body.Move({0.3f, -0.3f});
    EXPECT_NEAR(moved.x, 0.3f, kEps);
    EXPECT_NEAR(moved.y, -0.3f, kEps);
    EXPECT_FALSE(body.State.HasCollision());
}

struct MaskCase {
    const char* name;
    const char* fields;
    int floorLayer;
    float dy;  // the floor sits 0.5 away in this direction
    bool stops;
};

TEST_F(MotorMoveTest, IgnoreMasksCombineByExclusiveOr) {
    const MaskCase cases[] = {
        {"a layer only in the ignore mask is added going down", R"("_goDownLayersIgnore": [14])", kObstacles, -1, true},
        {"a layer in both masks is removed going down", R"("_goDownLayersIgnore": [10])", kGround, -1, false},
        {"the down ignore mask does not touch the way up", R"("_goDownLayersIgnore": [10])", kGround, 1, true},
        {"a layer only in the ignore mask is added going up", R"("_goUpLayersIgnore": [14])", kObstacles, 1, true},
        {"a layer in both masks is removed going up", R"("_goUpLayersIgnore": [10])", kGround, 1, false},
        {"the one-way layer is back in going up", R"("_goUpLayersIgnore": [11])", kOneWay, 1, true},
        {"obstacles are not ground without the ignore mask", "", kObstacles, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto& slab = Box("slab", {0, c.dy > 0 ? 1.1f : -1.1f}, {4, 0.2f}, c.floorLayer);
        auto& body = Body({0, 0}, c.fields);
        const float moved = body.Move({0, c.dy}).y;
        EXPECT_NEAR(moved, c.stops ? c.dy * 0.5f : c.dy, kEps);
        EXPECT_EQ(body.State.Below || body.State.Above, c.stops);
        Remove({&slab, &body});
    }
}

TEST_F(MotorMoveTest, LastCollidersOutliveTheFlags) {
    auto& wall = Box("wall", {1.5f, 0});
    auto& floor = Box("floor", {0, -1.5f}, {8, 1});
    auto& body = Body();
    body.Move({1, -1});
    ASSERT_TRUE(body.State.Right && body.State.Below);

    body.Move({-0.2f, 0.2f});
    EXPECT_FALSE(body.State.HasCollision());
    EXPECT_EQ(body.State.LastColliderRight.get(), &wall.gameObject());
    EXPECT_EQ(body.State.LastColliderBelow.get(), &floor.gameObject());
    EXPECT_EQ(body.State.LastColliderLeft.get(), nullptr);
    EXPECT_EQ(body.State.LastColliderAbove.get(), nullptr);
}

TEST_F(MotorMoveTest, MovesAlongItsAxesWhateverItsFacing) {
    // Heroes face left with an x scale of -1; a move to the right still goes right.
    auto& body = Body();
    body.transform().SetLocalScale({-1, 1, 1});
    EXPECT_NEAR(body.Move({0.3f, 0.2f}).x, 0.3f, kEps);
    EXPECT_NEAR(Position(body).x, 0.3f, kEps);
    EXPECT_NEAR(Position(body).y, 0.2f, kEps);
}

TEST_F(MotorMoveTest, FanOfNoIntervalCastsOneRayFromItsStartAndANegativeOneNone) {
    struct Case {
        const char* fields;
        float expectMove;
        bool below;
    };
    const Case cases[] = {
        {R"("_verticalRaycasts": 0)", -0.5f, true},
        {R"("_verticalRaycasts": -1)", -1, false},
        {R"("_verticalRaycasts": -8)", -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fields);
        // Under the start corner only, where the single ray of a fan of no interval goes.
        auto& post = Box("post", {-0.49f, -1.5f}, {0.02f, 1});
        auto& body = Body({0, 0}, c.fields);
        EXPECT_NEAR(body.Move({0, -1}).y, c.expectMove, kEps);
        EXPECT_EQ(body.State.Below, c.below);
        Remove({&post, &body});
    }
}

TEST_F(MotorMoveTest, PassesTheCollidersOfItsOwnChildren) {
    // A hero's child colliders (hit areas, sensors, a carried prop) must never stop the hero itself.
    auto& body = Body();
    auto& shield = Box("shield", {1.1f, 0}, {0.2f, 1});
    shield.transform().SetParent(&body.transform());
    auto& wall = Box("wall", {2.5f, 0});
    EXPECT_NEAR(body.Move({1, 0}).x, 1, kEps) << "the child 0.6 in front does not block";
    EXPECT_FALSE(body.State.Right);
    EXPECT_NEAR(body.Move({1, 0}).x, 0.5f, kEps) << "a wall that is not its own still does";
    EXPECT_TRUE(body.State.Right);
    EXPECT_EQ(body.State.LastColliderRight.get(), &wall.gameObject());
}

TEST_F(MotorMoveTest, DropsThroughAOneWayPlatformOntoTheFloorBelow) {
    auto& platform = Box("platform", {0, -0.6f}, {4, 0.2f}, kOneWay);
    auto& floor = Box("floor", {0, -3.5f}, {4, 1});
    auto& body = Body();
    body.gameObject().AddComponent<Faller>().motor = &body;
    Step(3);
    ASSERT_TRUE(body.State.Below);
    EXPECT_EQ(body.State.LastColliderBelow.get(), &platform.gameObject());
    EXPECT_NEAR(Position(body).y, 0, kEps);

    // 0.2 s at 0.1 per frame takes the feet a unit down, clear of the platform, before it counts again.
    body.IgnoreOneWayCollision(0.2f);
    Step(40);
    EXPECT_TRUE(body.State.Below);
    EXPECT_EQ(body.State.LastColliderBelow.get(), &floor.gameObject());
    EXPECT_NEAR(Position(body).y, -2.5f, kEps);
}

TEST_F(MotorMoveTest, DropTimerRunsDownEachFrameWhileEnabled) {
    auto& body = Body();
    body.IgnoreOneWayCollision(0.2f);
    EXPECT_FLOAT_EQ(body.IgnoreOneWayCollidersTimer, 0.2f);
    Step(5);
    EXPECT_NEAR(body.IgnoreOneWayCollidersTimer, 0.1f, kEps);
    Step(10);
    EXPECT_NEAR(body.IgnoreOneWayCollidersTimer, -0.1f, kEps);  // not clamped

    body.SetEnabled(false);
    Step(5);
    EXPECT_NEAR(body.IgnoreOneWayCollidersTimer, -0.1f, kEps);
}

TEST_F(MotorMoveTest, MissingColliderIsNamed) {
    auto& g = Object("hero", {0, 0}, kPlayer);
    auto& motor = g.AddComponent<CharacterController2d>();
    try {
        motor.Move({1, 0});
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "Game.Gameplay.CharacterController2d on 'hero': _boxCollider2D is not set");
    }
}

}  // namespace
}  // namespace herotest
