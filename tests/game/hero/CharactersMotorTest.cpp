// The parameter store, the rigid-body motor base and the generic platformer controller.

#include <cmath>
#include <vector>

#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/characters/CharacterAnimator.h"
#include "hero/characters/CharacterMotor.h"
#include "hero/characters/PlatformerCharacterController.h"

#include "MotorFixture.h"

namespace herotest {
namespace {

using Game::Gameplay::Characters::CharacterAnimator;
using Game::Gameplay::Characters::CharacterMotor;
using Game::Gameplay::Characters::PlatformerCharacterController;

// Three layers are tested here: CharacterAnimator keeps named values and one-frame triggers,
// CharacterMotor writes speeds straight to a rigid body, and PlatformerCharacterController adds
// ground checks, a jump count and events. The bodies have no gravity, so a change of speed comes
// from the call under test and can be compared exactly. The platformer tests derive from this
// fixture to reuse the weightless body and the jump formula.
class CharactersMotorTest : public MotorFixture {
protected:
    engine::Rigidbody2D& FloatingBody(engine::GameObject& g) {
        auto& rb = g.AddComponent<engine::Rigidbody2D>();
        rb.SetGravityScale(0);
        return rb;
    }
    // Launch speed needed to rise to a height, from v * v = 2 * g * h; gravity points down, hence
    // the abs. With a gravity of -10 and a height of 5 it gives 10.
    static float JumpSpeed(float height) { return std::sqrt(2 * height * std::abs(engine::Physics2D::gravity().y)); }
};

TEST_F(CharactersMotorTest, AnimatorStoresValuesAndDefaultsUnsetKeys) {
    auto& animator = Object("animator", {0, 0}).AddComponent<CharacterAnimator>();
    EXPECT_EQ(animator.GetFloat("Speed"), 0);
    EXPECT_EQ(animator.GetInteger("State"), 0);
    EXPECT_FALSE(animator.GetBoolean("Grounded"));
    animator.SetFloat("Speed", 1.5f);
    animator.SetFloat("Speed", 2.5f);
    animator.SetInteger("State", 3);
    animator.SetBoolean("Grounded", true);
    EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
    EXPECT_EQ(animator.GetInteger("State"), 3);
    EXPECT_TRUE(animator.GetBoolean("Grounded"));
    EXPECT_EQ(animator.GetInteger("Speed"), 0) << "stores are separate";
}

// Sets a trigger in its Update and reads it back in its LateUpdate of the same frame.
class TriggerSetter : public engine::Behaviour {
public:
    // Not owned, and it must be set before the first Step, because LateUpdate reads through it on
    // each frame.
    CharacterAnimator* animator = nullptr;
    bool setThisFrame = false;
    // One entry per frame, so the index tells in which frame the trigger was seen.
    std::vector<bool> seenLate;
    void Update() override {
        if (setThisFrame) animator->SetTrigger("Hit");
    }
    void LateUpdate() override { seenLate.push_back(animator->GetTrigger("Hit")); }
};

TEST_F(CharactersMotorTest, TriggerLivesForTheRestOfItsFrameOnly) {
    auto& g = Object("animator", {0, 0});
    auto& animator = g.AddComponent<CharacterAnimator>();
    auto& setter = g.AddComponent<TriggerSetter>();
    setter.animator = &animator;
    setter.setThisFrame = true;
    Step();
    setter.setThisFrame = false;
    Step();
    EXPECT_EQ(setter.seenLate, (std::vector<bool>{true, false}));
    EXPECT_FALSE(animator.GetTrigger("Hit"));
    // Setting it again in a later frame works, and other keys are not set by it.
    animator.SetTrigger("Hit");
    // No Step lies between setting and reading, so this is still the same frame and the trigger
    // must be visible.
    EXPECT_TRUE(animator.GetTrigger("Hit"));
    EXPECT_FALSE(animator.GetTrigger("Jump"));
}

TEST_F(CharactersMotorTest, MotorJumpMoveAndFacing) {
    auto& g = Object("motor", {0, 0}, kPlayer);
    auto& rb = FloatingBody(g);
    auto& motor = g.AddComponent<CharacterMotor>();
    enginetest::SetFields(motor, R"({"_rigidbody": "#rb", "_jumpHeight": 3})", {{"rb", &rb}});
    ASSERT_EQ(motor.Rigidbody(), &rb);

    // One start falls and one rises. Both must end at the same upward speed, so Jump replaces the
    // vertical speed instead of adding to it, and leaves x alone.
    for (Vec2 before : {Vec2(2, -7), Vec2(2, 4)}) {
        motor.SetVelocity(before);
        EXPECT_TRUE(motor.Jump());
        EXPECT_FLOAT_EQ(motor.Velocity().x, 2);
        EXPECT_FLOAT_EQ(motor.Velocity().y, JumpSpeed(3)) << "from vy " << before.y;
    }

    // Three different values show which axes a call overwrites: Move resets the whole scale to
    // (-1, 1, 1), while SetFacingDirection further down changes x only and keeps 2 and 3.
    g.transform().SetLocalScale({1, 2, 3});
    motor.SetVelocity({0, -1});
    // Axis times speed gives x = -0.5 * 4 = -2; the fall speed of -1 is kept.
    motor.Move(-0.5f, 4);
    EXPECT_EQ(motor.Velocity(), Vec2(-2, -1));
    EXPECT_EQ(g.transform().localScale(), Vec3(-1, 1, 1));
    EXPECT_EQ(motor.GetFacingDirection(), -1);
    motor.Move(0, 4);
    EXPECT_EQ(motor.Velocity(), Vec2(0, -1));
    EXPECT_EQ(g.transform().localScale().x, -1) << "a zero axis keeps the facing";

    g.transform().SetLocalScale({1, 2, 3});
    // Only the sign counts: -3 gives a scale of -1, and 0 is taken as facing right.
    motor.SetFacingDirection(-3);
    EXPECT_EQ(g.transform().localScale(), Vec3(-1, 2, 3));
    motor.SetFacingDirection(0);
    EXPECT_EQ(motor.GetFacingDirection(), 1);
}

class CharactersPlatformerTest : public CharactersMotorTest {
protected:
    // The event handlers keep a reference to the Rig, so it must stay in place for as long as the
    // controller can raise events. That is why Make fills a Rig owned by the caller instead of
    // returning one.
    struct Rig {
        PlatformerCharacterController* controller;
        engine::Rigidbody2D* body;
        // The numbers passed to OnJumped, which are the jumps already made: 0 for the first and 1
        // for the second.
        std::vector<int> jumped;
        int landed = 0;
    };
    // A weightless body whose ground check sits at its feet, 0.5 below its centre.
    void Make(Rig& rig, Vec2 position) {
        auto& g = Object("hero", position, kPlayer);
        auto& rb = FloatingBody(g);
        auto& capsule = g.AddComponent<engine::CapsuleCollider2D>();
        capsule.SetSize({1, 1});
        auto& feet = engine::GameObject::Create("feet", scene_);
        feet.transform().SetParent(&g.transform(), false);
        feet.transform().SetLocalPosition({0, -0.5f, 0});
        auto& c = g.AddComponent<PlatformerCharacterController>();
        // Jump height, run speed and number of jumps are not set, so the 2.5 and the run speed of
        // 5 behind the expected values are the controller's defaults.
        enginetest::SetFields(c, R"({"_rigidbody": "#rb", "_capsuleCollider": "#cap", "_groundCheckPosition": "#feet",
            "_groundLayerMask": [10]})", {{"rb", &rb}, {"cap", &capsule}, {"feet", &feet.transform()}});
        rig.controller = &c;
        rig.body = &rb;
        c.OnJumped += {&g, [&rig](int before) { rig.jumped.push_back(before); }};
        c.OnLanded += {&g, [&rig] { ++rig.landed; }};
    }
};

TEST_F(CharactersPlatformerTest, LandsOnceAndJumpsUpToMaxJumps) {
    // The floor's top is at -1 + 0.5 = -0.5, exactly where the feet of a hero at the origin are.
    Box("floor", {0, -1}, {4, 1});
    Rig rig;
    Make(rig, {0, 0});
    Step(3);
    EXPECT_TRUE(rig.controller->Grounded());
    // Three frames on the floor raise a single event: landing is reported on the change, not while
    // standing.
    EXPECT_EQ(rig.landed, 1);

    rig.controller->Jump();
    EXPECT_FALSE(rig.controller->Grounded());
    EXPECT_NEAR(rig.body->velocity().y, JumpSpeed(2.5f), 1e-3f);
    rig.controller->Jump();  // the second, mid-air jump adds another impulse
    EXPECT_NEAR(rig.body->velocity().y, 2 * JumpSpeed(2.5f), 1e-3f);
    EXPECT_FALSE(rig.controller->CanJump());
    // Both jumps are used up, so this call must neither raise OnJumped nor add speed.
    rig.controller->Jump();
    EXPECT_EQ(rig.jumped, (std::vector<int>{0, 1}));
}

TEST_F(CharactersPlatformerTest, NoJumpBeforeEverTouchingGround) {
    Rig rig;
    Make(rig, {0, 5});
    Step();
    // The jumps only become available through contact with the ground; a hero created in the air
    // has none, not even the mid-air one.
    EXPECT_FALSE(rig.controller->CanJump());
    rig.controller->Jump();
    EXPECT_TRUE(rig.jumped.empty());
    EXPECT_EQ(rig.body->velocity(), Vec2(0, 0));
}

TEST_F(CharactersPlatformerTest, RunsAndFacesTheAxis) {
    Rig rig;
    Make(rig, {0, 5});
    rig.controller->MoveHorizontal(-0.5f);
    Step();
    // Half an axis at the run speed of 5 gives -2.5, applied by the step and not by MoveHorizontal
    // itself.
    EXPECT_FLOAT_EQ(rig.body->velocity().x, -2.5f);
    EXPECT_FALSE(rig.controller->FacingRight());
    EXPECT_LT(rig.controller->transform().localScale().x, 0);
    rig.controller->StopMovement();
    Step();
    EXPECT_EQ(rig.body->velocity().x, 0);
    EXPECT_FALSE(rig.controller->FacingRight()) << "facing stays at a zero axis";
}

TEST_F(CharactersPlatformerTest, SlowFallCapsTheFallOnlyWithNoJumpLeft) {
    Rig rig;
    Make(rig, {0, 5});
    Step();
    // This hero has never touched ground and so has no jump left, which is what lets SlowFall act.
    // It cuts -6 to -2 and keeps x.
    rig.body->SetVelocity({1, -6});
    rig.controller->SlowFall();
    EXPECT_EQ(rig.body->velocity(), Vec2(1, -2));
    EXPECT_TRUE(rig.controller->IsFallingSlow());
    // The flag lasts one frame, so a caller has to repeat SlowFall on each frame of a slow fall.
    Step();
    EXPECT_FALSE(rig.controller->IsFallingSlow()) << "cleared every frame";
    rig.body->SetVelocity({0, 3});
    rig.controller->SlowFall();
    EXPECT_EQ(rig.body->velocity(), Vec2(0, 3));
    EXPECT_FALSE(rig.controller->IsFallingSlow()) << "rising is not falling";

    // Standing on the ground, SlowFall does nothing.
    Box("floor", {0, -1}, {4, 1});
    // A second hero that does stand on a floor still has its jumps, so the same fall speed of -6
    // must pass through uncut.
    Rig grounded;
    Make(grounded, {0, 0});
    Step();
    grounded.body->SetVelocity({0, -6});
    grounded.controller->SlowFall();
    EXPECT_EQ(grounded.body->velocity().y, -6);
}

}  // namespace
}  // namespace herotest
