// Both shipped heroes carry what the controller and the animator play: a clip for every animation
// the hero plays (three for the downward dash), all 14 sounds, and the lumberjack's name.

#include <gtest/gtest.h>

#include <string>

#include "HeroFixture.h"
#include "foundation/audio/AudioSourceRandomClip.h"

namespace herotest {
namespace {

using Animation = WoodhewAnimator::Animation;

// Loads each shipped hero through the fixture and checks its content rather than its behaviour.
// For both names the test asks the animator for the clips of each listed animation, then counts
// the filled sound slots and looks for the input adapter. The trace names the hero, so a failure
// can be placed.
class HeroTemplateTest : public HeroFixture {};

TEST_F(HeroTemplateTest, EveryPlayedAnimationAndEverySoundIsThere) {
    // An animation the hero starts to play has to be added here by hand, since nothing derives
    // this list from the controller.
    const Animation played[] = {
        Animation::Attack, Animation::AxeAttack, Animation::AxeThrow, Animation::Dash, Animation::DashDown,
        Animation::Duck, Animation::DuckPush, Animation::DuckWalk, Animation::GetHit, Animation::GetHitElectro,
        Animation::HandsUpIdle, Animation::HandsUpJumpGoingUp, Animation::HandsUpJumpStartFallingDownLoop,
        Animation::HandsUpJumpStartSlowingDown, Animation::HandsUpRun, Animation::Idle, Animation::IdleBlink,
        Animation::JumpAxeThrow, Animation::JumpAttack, Animation::JumpGoingUp, Animation::JumpStartFallingDownLoop,
        Animation::JumpStartSlowingDown, Animation::JumpThrow, Animation::LadderClimb, Animation::Push, Animation::Run,
        Animation::Selfie, Animation::SlowFall, Animation::Throw};
    for (const char* name : {"Woodhew", "Bear"}) {
        SCOPED_TRACE(name);
        auto& hero = Hero(name, {0, 0});
        WoodhewAnimator& animator = *hero.Animator();
        for (Animation a : played) {
            auto info = animator.GetAnimationInfo(a);
            // An assertion, not an expectation: an animation without clips ends the whole test, so
            // later animations and the second hero go unchecked in that run.
            ASSERT_FALSE(info.Clips.empty()) << static_cast<int>(a);
            for (const auto& clip : info.Clips) EXPECT_TRUE(clip && !clip->Frames.empty()) << static_cast<int>(a);
        }
        EXPECT_EQ(animator.GetAnimationInfo(Animation::DashDown).Clips.size(), 3u);
        // One clip per locomotion animation: the per-frame random pick must never restart one.
        for (Animation a : {Animation::Run, Animation::Duck, Animation::JumpGoingUp, Animation::SlowFall, Animation::LadderClimb})
            EXPECT_EQ(animator.GetAnimationInfo(a).Clips.size(), 1u) << static_cast<int>(a);

        const auto sounds = hero.AudioSources();
        // A slot counts only when its clip player is set and that in turn has an audio source. A
        // failure gives just the total, for example 13 instead of 14, not the empty slot.
        int slots = 0;
        for (const auto* slot : {&sounds.Jump, &sounds.DoubleJump, &sounds.SlowFalling, &sounds.Death, &sounds.GotDamage,
                                 &sounds.GotDamageTaser, &sounds.Chop, &sounds.Punch, &sounds.Throw, &sounds.Pickup,
                                 &sounds.AxeThrow, &sounds.AxeCatch, &sounds.Dash, &sounds.Smash})
            if (slot->get() && slot->get()->AudioSource()) ++slots;
        EXPECT_EQ(slots, 14);
        EXPECT_TRUE(sounds.SlowFalling->Loop()) << "the glide's whir loops";
        EXPECT_NE(hero.Input(), nullptr) << "the input adapter is found";
    }
    // A substring search, so text added around the name does not fail the check.
    EXPECT_NE(Hero("Woodhew", {5, 0}).gameObject().name().find("Woodhew"), std::string::npos);
}

}  // namespace
}  // namespace herotest
