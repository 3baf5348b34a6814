// The hero's animator on the shipped lumberjack: which clip the layers show for the controller's
// parameters, the idle blink's rhythm, and the Action-layer clips of the dashes. The controller is
// switched off so that the test alone writes the parameters.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/core/DesignerFields.h"
#include "foundation/sprite_animation/AnimationPlaybackContext.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"

namespace herotest {
namespace {

using Animation = WoodhewAnimator::Animation;

// Drives the animator by hand: a test writes parameters such as Grounded and Velocity or raises an
// event such as Dashed, steps the engine, then reads which clip is on show. SetUp hands the tests
// one awake hero and keeps its animator. Parameters stay as written until the test changes them or
// calls ResetAll, and a change shows up after the next Step, not at once.
class HeroAnimatorTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // The lambda runs while the copy still sleeps under its inactive holder, so the controller
        // is off before it can wake. No tiles are laid either: whether the hero stands is decided
        // by the Grounded a test writes.
        auto& hero = Hero("Woodhew", {0, 5}, [](engine::GameObject& h) {
            h.GetComponent<WoodhewCharacterController>()->SetEnabled(false);
        });
        animator_ = hero.Animator();
        ASSERT_NE(animator_, nullptr);
    }
    // Returned as a shared pointer because tests compare playbacks by identity: a held pointer
    // tells whether the same playback goes on or another has begun.
    std::shared_ptr<SpriteAnimationsSystem::AnimationPlaybackContext> Shown() const {
        return animator_->Animator()->GetCurrentPlaybackContext();
    }
    // A missing playback or clip becomes "(none)", so a failed expectation prints a readable name
    // instead of dereferencing null.
    std::string ShownClip() const {
        auto context = Shown();
        return context && context->Clip ? context->Clip->name() : "(none)";
    }

    // Borrowed from the hero, which lives in the scene; it is valid from SetUp until the base
    // TearDown shuts the engine down.
    WoodhewAnimator* animator_ = nullptr;
};

// All rows run on the same animator, so each one also checks that the layers let go of the
// previous row's clip. The last row repeats the parameters of the first, this time coming from a
// ladder climb.
TEST_F(HeroAnimatorTest, TheHighestLayerWithAClipShowsWhatTheParametersAskFor) {
    struct Case {
        const char* what;
        std::function<void(WoodhewAnimator&)> set;
        const char* shown;
    };
    const Case cases[] = {
        {"standing still", [](auto& a) { a.Grounded = true; }, "Idle"},
        {"running", [](auto& a) { a.Grounded = true, a.Velocity = {8, 0}; }, "Run"},
        {"pushing", [](auto& a) { a.Grounded = true, a.Velocity = {8, 0}, a.Push = true; }, "Push"},
        {"running with a load", [](auto& a) { a.Grounded = true, a.Velocity = {-8, 0}, a.Carrying = true; }, "HandsUpRun"},
        {"holding a load", [](auto& a) { a.Grounded = true, a.Carrying = true; }, "HandsUpIdle"},
        {"ducked", [](auto& a) { a.Grounded = true, a.Ducking = true; }, "Duck"},
        {"ducked, moving", [](auto& a) { a.Grounded = true, a.Ducking = true, a.Velocity = {-4, 0}; }, "DuckWalk"},
        {"ducked, pushing", [](auto& a) { a.Grounded = true, a.Ducking = true, a.Velocity = {4, 0}, a.Push = true; }, "DuckPush"},
        {"rising faster", [](auto& a) { a.Velocity = {0, 6}, a.Acceleration = {0, 6}; }, "JumpGoingUp"},
        {"rising slower", [](auto& a) { a.Velocity = {0, 6}, a.Acceleration = {0, -1}; }, "JumpStartSlowingDown"},
        {"falling", [](auto& a) { a.Velocity = {8, -3}, a.Acceleration = {0, -1}; }, "JumpStartFallingDownLoop"},
        {"rising with a load", [](auto& a) { a.Velocity = {0, 6}, a.Acceleration = {0, 6}, a.Carrying = true; }, "HandsUpJumpGoingUp"},
        {"slowing with a load", [](auto& a) { a.Velocity = {0, 6}, a.Acceleration = {0, -1}, a.Carrying = true; }, "HandsUpJumpStartSlowingDown"},
        {"falling with a load", [](auto& a) { a.Velocity = {0, -3}, a.Carrying = true; }, "HandsUpJumpStartFallingDownLoop"},
        {"gliding", [](auto& a) { a.Velocity = {0, -3}, a.SlowFalling = true; }, "SlowFall"},
        {"rising air with a load", [](auto& a) { a.Velocity = {0, 10}, a.InsideWindzone = true, a.Carrying = true; }, "SlowFall"},
        {"climbing", [](auto& a) { a.Velocity = {0, 4}, a.ClimbingLadder = true; }, "LadderClimb"},
        {"climbing above a run", [](auto& a) { a.Grounded = true, a.Velocity = {8, 4}, a.ClimbingLadder = true; }, "LadderClimb"},
        {"landed again", [](auto& a) { a.Grounded = true; }, "Idle"},
    };
    for (const auto& c : cases) {
        // Clears what the previous row wrote, so a row lists just the parameters it needs. Without
        // it the Carrying of one row would turn the next row's clip into a HandsUp one.
        animator_->ResetAll();
        c.set(*animator_);
        Step();
        EXPECT_EQ(ShownClip(), c.shown) << c.what;
    }

    // In the air with no clear direction the air layer keeps its clip.
    animator_->ResetAll();
    animator_->Velocity = {0, 6};
    animator_->Acceleration = {0, 6};
    Step();
    // Upward speed 6 with acceleration 0 is neither the table's "rising faster" (6) nor its
    // "rising slower" (-1). The expected clip therefore comes from the step before, which had to
    // show JumpGoingUp first.
    animator_->Acceleration = {0, 0};
    Step();
    EXPECT_EQ(ShownClip(), "JumpGoingUp") << "rising steadily";
    animator_->Velocity = {3, 0};
    Step();
    EXPECT_EQ(ShownClip(), "JumpGoingUp") << "at the top of the jump";
}

TEST_F(HeroAnimatorTest, TheFirstBlinkComesAfterFiveIdleLoopsEveryLaterOneAfterFour) {
    animator_->Grounded = true;
    std::string sequence;
    std::shared_ptr<SpriteAnimationsSystem::AnimationPlaybackContext> last;
    // Stops at 12 letters, the length of the expected string: five idles, a blink, four idles, a
    // blink and one more idle. The limit of 600 frames ends the loop if the clips stop changing.
    for (int i = 0; i < Frames(10) && sequence.size() < 12; ++i) {
        Step();
        auto context = Shown();
        // Each loop of the idle is a playback of its own, so a changed pointer counts a loop even
        // when the clip is Idle again. Holding the old one in last keeps its address from being
        // reused, which would hide a change.
        if (context == last) continue;
        last = context;
        sequence += context->Clip->name() == "IdleBlink" ? 'B' : 'I';
    }
    EXPECT_EQ(sequence, "IIIIIBIIIIBI");
}

TEST_F(HeroAnimatorTest, PausedOrFrozenTheLayersKeepWhatTheyShow) {
    animator_->Grounded = true;
    animator_->Velocity = {8, 0};
    Step();
    ASSERT_EQ(ShownClip(), "Run");
    // From here the parameters ask for the falling clip. Run staying on show therefore means the
    // layers did not react, not that nothing was asked of them.
    animator_->ResetAll();
    animator_->Velocity = {0, -3};

    engine::Time::SetTimeScale(0);
    Step(3);
    EXPECT_EQ(ShownClip(), "Run") << "paused";
    // Normal time comes back before Freeze is set, so the second half tests the freeze alone.
    engine::Time::SetTimeScale(1);

    Game::Gameplay::WorldEvents::WorldSimulation::Freeze = true;
    Step(3);
    EXPECT_EQ(ShownClip(), "Run") << "frozen";
    Game::Gameplay::WorldEvents::WorldSimulation::Freeze = false;

    // A single step after the release is enough: the parameters written before the pause are still
    // there and take effect now.
    Step();
    EXPECT_EQ(ShownClip(), "JumpStartFallingDownLoop");
}

TEST_F(HeroAnimatorTest, AClimbThatStopsHoldsItsFrameAndMovingAgainResumesIt) {
    animator_->ClimbingLadder = true;
    animator_->Velocity = {0, 4};
    Step(Frames(0.2f));
    auto climb = Shown();
    ASSERT_EQ(climb->Clip->name(), "LadderClimb");
    // A speed of 0.1 already counts as stopped; it need not be exactly 0. The frame index is read
    // after one step, once the animator has seen the new speed.
    animator_->Velocity = {0, 0.1f};
    Step();
    const int held = climb->CurrentFrameIndex;
    Step(Frames(1));
    EXPECT_TRUE(climb->Paused);
    EXPECT_EQ(climb->CurrentFrameIndex, held);
    // Climbing down counts as moving too. The 18 frames that follow must be enough to leave the
    // held frame without looping round to it again.
    animator_->Velocity = {0, -2};
    Step(Frames(0.3f));
    EXPECT_EQ(Shown(), climb) << "the same playback goes on";
    EXPECT_NE(climb->CurrentFrameIndex, held);
}

TEST_F(HeroAnimatorTest, TheDashesPlayOnTheActionLayerAndALandingRestartsItsClip) {
    animator_->Grounded = true;
    animator_->Dashed(true);
    Step();
    EXPECT_EQ(ShownClip(), "DashDown_0");
    // After 30 more frames the start clip has run out and the clip queued behind it plays, with no
    // further call from the test.
    Step(Frames(0.5f));
    EXPECT_EQ(ShownClip(), "DashDown_1") << "queued behind the start";

    animator_->DashFinished(true);
    // Eight frames take the landing clip past its first frame, as the assertion on the index
    // confirms. At index 0 the restart below could not be told from a clip that simply went on.
    Step(8);
    auto landing = Shown();
    ASSERT_EQ(landing->Clip->name(), "DashDown_2");
    ASSERT_GT(landing->CurrentFrameIndex, 0);
    animator_->DashFinished(true);
    Step();
    EXPECT_EQ(ShownClip(), "DashDown_2");
    EXPECT_EQ(Shown()->CurrentFrameIndex, 0) << "forced: from its first frame";
    Step(Frames(1));
    EXPECT_EQ(ShownClip(), "Idle") << "the landing clip ends and the layers below show";

    animator_->Dashed(false);
    Step();
    EXPECT_EQ(ShownClip(), "Dash");
    // Finishing the other dash has no landing clip: one step later the Action layer is empty and
    // Idle shows through.
    animator_->DashFinished(false);
    Step();
    EXPECT_EQ(ShownClip(), "Idle");
}

// Lookups are forgiving: an index past the end gives the last clip, and an animation without an
// entry gives null or an empty list. Playing one is strict and throws, as the bare animator shows.
TEST_F(HeroAnimatorTest, ClipsAreLookedUpByAnimationAndIndex) {
    EXPECT_EQ(animator_->GetClip(Animation::Attack, 0)->name(), "Attack_0");
    EXPECT_EQ(animator_->GetClip(Animation::Attack, 7)->name(), "Attack_2") << "past the last: the last";
    EXPECT_EQ(animator_->GetClip(Animation::Walk, 0), nullptr) << "no entry";
    EXPECT_TRUE(animator_->GetAnimationInfo(Animation::Walk).Clips.empty());

    auto& bare = engine::GameObject::Create("bare");
    // Asleep while its components are added and its field is set, so the animator finds its sprite
    // reference when it wakes. No clips are given to it.
    bare.SetActive(false);
    auto& sprites = bare.AddComponent<SpriteAnimationsSystem::SpriteRendererAnimator>();
    auto& empty = bare.AddComponent<WoodhewAnimator>();
    enginetest::SetFields(empty, R"({"_spriteRendererAnimator": "#sprites"})", {{"sprites", &sprites}});
    bare.SetActive(true);
    EXPECT_THROW(empty.GotDamage(), std::invalid_argument) << "a played animation without a clip";
}

}  // namespace
}  // namespace herotest
