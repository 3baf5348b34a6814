// The gravity body: resting without sinking, fall-speed cap, friction on the ground and in the
// air, side contacts, and the switches that hold it still.

#include "editor/MapEditorController.h"
#include "foundation/world_events/WorldSimulation.h"
#include "hero/characters/BasicPhysicsBody.h"

#include "MotorFixture.h"

namespace herotest {
namespace {

using Game::Gameplay::Characters::BasicPhysicsBody;
using Game::Gameplay::WorldEvents::WorldSimulation;

// Each test puts a BasicPhysicsBody on a 1 x 1 box, with or without a floor or wall, advances it
// with Step and reads back speed, position and contact flags. Tests write Velocity straight into
// the body between frames, and the next step works on that value. The editor flag and the world
// freeze are static state shared by all tests, so they must be off again when a test ends.
class CharactersBodyTest : public MotorFixture {
protected:
    // gtest calls this after a failed assertion too, so a switch left on cannot leak into the next
    // test.
    void TearDown() override {
        MapEditor::MapEditorController::IsActive = false;
        WorldSimulation::Freeze = false;
        MotorFixture::TearDown();
    }
    BasicPhysicsBody& PhysicsBody(Vec2 position) {
        auto& box = Box("body", position, {1, 1}, kPlayer);
        auto& body = box.gameObject().AddComponent<BasicPhysicsBody>();
        enginetest::SetFields(body, R"({"_boxCollider2D": "#box", "_groundLayerMask": [10, 11],
            "_oneWayCollidersLayerMask": [11], "_defaultRaycastMask": [9, 10, 11]})", {{"box", &box}});
        return body;
    }
    // A floor whose top is at y = -0.5, under a body centred at the origin.
    void Floor() { Box("floor", {0, -5.5f}, {20, 10}); }
};

TEST_F(CharactersBodyTest, RestingBodyKeepsPressingWithoutBuildingSpeed) {
    Floor();
    auto& body = PhysicsBody({0, 0});
    for (int frame = 0; frame < 100; ++frame) {
        Step();
        ASSERT_GE(body.Velocity.y, -2.0f) << "frame " << frame;
    }
    EXPECT_FLOAT_EQ(body.Velocity.y, -0.1f);
    EXPECT_TRUE(body.State.Below);
    EXPECT_NEAR(Position(body).y, 0, kSkin);
}

TEST_F(CharactersBodyTest, FallSpeedIsCappedAndLastVelocityLagsOneFrame) {
    auto& body = PhysicsBody({0, 0});
    // At 0.02 s a frame this is 1.2 s of falling, enough to reach the cap.
    Step(60);
    EXPECT_FLOAT_EQ(body.Velocity.y, -20);
    Step();
    EXPECT_FLOAT_EQ(body.LastVelocity().y, -20);
    EXPECT_LT(Position(body).y, -15);
}

TEST_F(CharactersBodyTest, FrictionIsEightTimesStrongerOnTheGround) {
    struct Case {
        const char* name;
        bool onGround;
        float expectVx;
    };
    // With a frame of 0.02 s, a speed of 10 drops to 10 * (1 - 0.16) = 8.4 on the ground and to
    // 9.8 in the air.
    const Case cases[] = {
        {"on the ground", true, 10 * (1 - 8 * 0.02f)},
        {"in the air", false, 10 * (1 - 0.02f)},
    };
    for (const auto& c : cases) {
        if (c.onGround) Floor();
        auto& body = PhysicsBody({0, 0});
        Step(3);  // settles on the floor and reports Below
        body.Velocity.x = 10;
        Step();
        EXPECT_NEAR(body.Velocity.x, c.expectVx, 1e-4f) << c.name;
        // Clears the floor as well as the body, otherwise the airborne case would land on the
        // first case's floor.
        for (auto* g : engine::FindObjectsOfType<engine::BoxCollider2D>()) engine::DestroyImmediate(&g->gameObject());
    }
}

TEST_F(CharactersBodyTest, SideContactStopsHorizontalSpeedAtOnce) {
    Floor();
    // The wall's left face is at 1.1 - 0.5 = 0.6 and the body's right face at 0.5, so the body can
    // move 0.1 before it touches.
    Box("wall", {1.1f, 0}, {1, 1});
    auto& body = PhysicsBody({0, 0});
    Step(3);
    body.Velocity.x = 10;
    // The first step makes the contact and sets Right; the speed is only required to be 0 after
    // the second.
    Step();
    EXPECT_TRUE(body.State.Right);
    Step();
    EXPECT_EQ(body.Velocity.x, 0);
    EXPECT_NEAR(Position(body).x, 0.1f, kSkin);
}

TEST_F(CharactersBodyTest, HeldStillByEditorFreezeOrDisabledPhysics) {
    struct Case {
        const char* name;
        void (*hold)(BasicPhysicsBody&);
    };
    const Case cases[] = {
        {"level editor active", [](BasicPhysicsBody&) { MapEditor::MapEditorController::IsActive = true; }},
        {"world frozen", [](BasicPhysicsBody&) { WorldSimulation::Freeze = true; }},
        {"physics disabled", [](BasicPhysicsBody& b) { b.SetPhysicsEnabled(false); }},
    };
    for (const auto& c : cases) {
        auto& body = PhysicsBody({0, 0});
        // A speed that would visibly move the body within five frames; it must survive untouched,
        // so holding pauses the motion and does not cancel it.
        body.Velocity = {3, 4};
        c.hold(body);
        Step(5);
        EXPECT_EQ(Position(body), Vec2(0, 0)) << c.name;
        EXPECT_EQ(body.Velocity, Vec2(3, 4)) << c.name;
        EXPECT_EQ(body.LastVelocity(), Vec2(0, 0)) << c.name;
        MapEditor::MapEditorController::IsActive = false;
        WorldSimulation::Freeze = false;
        Remove({&body});
    }
}

TEST_F(CharactersBodyTest, SetColliderActiveSwitchesTheBox) {
    auto& body = PhysicsBody({0, 0});
    body.SetColliderActive(false);
    EXPECT_FALSE(body.BoxCollider()->enabled());
    body.SetColliderActive(true);
    EXPECT_TRUE(body.BoxCollider()->enabled());
}

}  // namespace
}  // namespace herotest
