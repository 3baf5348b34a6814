/*
 * Checks the timing of a screen cover built on a sprite mask whose hole shrinks to nothing and
 * opens again. FadeIn covers, FadeOut uncovers, and FadeInOut chains cover, hold and uncover, with
 * one callback for the cover and one for the end. The tests count frames with FramesUntil under
 * different time scales to tell game time from real time. Others start a call while an earlier one
 * is still under way and check which callbacks come and which are dropped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "TransitionsTestKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/ui/Image.h"
#include "screens/transitions/FadeInOutController.h"

namespace {

using Game::UI::ViewControllers::FadeInOutController;
using transitionstest::SetFields;

// At 0.02 s a frame, 0.5 s is 25 frames; a tween that starts inside another's callback begins a
// frame later, so timelines are checked to one frame.
constexpr int kHalfSecond = 25;

class FadeTest : public transitionstest::TransitionsFixture {
protected:
    void SetUp() override {
        TransitionsFixture::SetUp();
        engine::Engine::Get().AddSystem(std::make_unique<engine::audio::AudioSystem>());
        auto& go = engine::GameObject::Create("Transition");
        // The object stays inactive while it is put together, so the controller is not enabled
        // before SetFields has given it its references. The SetActive(true) at the end starts it.
        go.SetActive(false);
        root = &engine::GameObject::Create("Cover");
        root->transform().SetParent(&go.transform());
        auto& maskGo = engine::GameObject::Create("Mask");
        maskGo.transform().SetParent(&root->transform());
        mask = &maskGo.AddComponent<engine::render::SpriteMask>();
        auto& fadeGo = engine::GameObject::Create("InitialFade");
        fadeGo.SetActive(false);
        fade = &fadeGo.AddComponent<engine::ui::Image>();
        // Deliberately neither white nor opaque: the first test expects opaque white, which then
        // can only come from the controller.
        fade->SetColor({0.2f, 0.2f, 0.2f, 0.0f});
        sound = &go.AddComponent<engine::audio::AudioSource>();
        // With play on awake off, isPlaying tells whether the controller itself started the sound.
        sound->SetPlayOnAwake(false);
        // 48000 samples at 48000 Hz are one second of sound.
        sound->SetClip(engine::audio::AudioClip::Create("whoosh", std::vector<float>(48000, 0.1f), 1, 48000));
        controller = &go.AddComponent<FadeInOutController>();
        SetFields(*controller, R"({"_root": "#root", "_mask": "#mask", "_initialFade": "#fade", "_audioSource": "#sound"})",
                  {{"root", root}, {"mask", mask}, {"fade", fade}, {"sound", sound}});
        go.SetActive(true);
    }

    engine::Transform& maskTransform() const { return mask->transform(); }
    // Compared exactly rather than within a tolerance, so a tween has to finish on its end values
    // and not just near them.
    bool MaskClosed() const { return maskTransform().localScale().x == 0 && maskTransform().localPosition().y == 0; }
    bool MaskOpen() const {
        return maskTransform().localScale().x == FadeInOutController::kOpenScale &&
               maskTransform().localPosition().y == FadeInOutController::kOpenPosition.y;
    }
    // Covers the screen with FadeIn and waits for it.
    void Cover() {
        // The callback holds a reference to this local, so the helper waits for it before
        // returning. A failed ASSERT leaves only this helper; the calling test goes on.
        bool covered = false;
        controller->FadeIn([&] { covered = true; });
        ASSERT_GT(FramesUntil([&] { return covered; }), 0);
    }

    engine::GameObject* root = nullptr;
    engine::render::SpriteMask* mask = nullptr;
    engine::ui::Image* fade = nullptr;
    engine::audio::AudioSource* sound = nullptr;
    FadeInOutController* controller = nullptr;
};

TEST_F(FadeTest, StartsUncoveredAndTheInitialFadeClearsOnGameTime) {
    EXPECT_FALSE(root->activeSelf());
    EXPECT_FALSE(controller->FadingInOut());
    EXPECT_TRUE(fade->gameObject().activeSelf());
    EXPECT_EQ(fade->color(), engine::Color::White());

    engine::Time::SetTimeScale(0);
    // 30 frames are 0.6 s of real time, twice what the fade needs, so a fade on unscaled time
    // would be over by now.
    Step(30);
    EXPECT_FLOAT_EQ(fade->color().a, 1.0f) << "the initial fade follows the time scale";
    engine::Time::SetTimeScale(1);
    // 15 frames at 0.02 s make a fade of 0.3 s.
    EXPECT_NEAR(FramesUntil([&] { return !fade->gameObject().activeSelf(); }), 15, 1);
    EXPECT_FLOAT_EQ(fade->color().a, 0.0f);
}

// Cover and uncover ignore the time scale; the hold between them follows it.
TEST_F(FadeTest, FadeInOutCoversHoldsOnGameTimeAndUncovers) {
    // The half-speed pass separates the two clocks: the hold grows to 25 / 0.5 = 50 frames, while
    // covering and uncovering stay at 25.
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        bool covered = false, completed = false;
        // Silences what the previous pass may have left playing, so the isPlaying check below
        // proves that this call started the sound.
        sound->Stop();
        controller->FadeInOut([&] { covered = true; }, [&] { completed = true; });
        EXPECT_TRUE(controller->FadingInOut());
        EXPECT_TRUE(root->activeSelf());
        EXPECT_TRUE(MaskOpen()) << "covering starts from the open hole";
        EXPECT_TRUE(sound->isPlaying());

        EXPECT_NEAR(FramesUntil([&] { return covered; }), kHalfSecond, 1);
        EXPECT_TRUE(MaskClosed());
        // Counted from full cover; the first scale above zero marks the end of the hold.
        EXPECT_NEAR(FramesUntil([&] { return maskTransform().localScale().x > 0; }), kHalfSecond / scale, 1);
        EXPECT_FALSE(completed);
        EXPECT_NEAR(FramesUntil([&] { return completed; }), kHalfSecond, 1);
        EXPECT_FALSE(controller->FadingInOut());
        EXPECT_FALSE(root->activeSelf());
        EXPECT_TRUE(MaskOpen());
    }
}

TEST_F(FadeTest, FadeInOutOverACoverLeftUpCallsBackInsideTheCall) {
    Cover();
    bool covered = false, completed = false;
    controller->FadeInOut([&] { covered = true; }, [&] { completed = true; });
    // No frame has been stepped since the call, so the callback ran before FadeInOut returned. The
    // hold is counted from there too, with no time spent on covering.
    EXPECT_TRUE(covered);
    EXPECT_NEAR(FramesUntil([&] { return maskTransform().localScale().x > 0; }), kHalfSecond, 1);
    EXPECT_NEAR(FramesUntil([&] { return completed; }), kHalfSecond, 1);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(FadeTest, ASecondFadeInOutWhileTheFirstHoldsCancelsTheFirstUncover) {
    bool firstCovered = false, firstCompleted = false, secondCovered = false, secondCompleted = false;
    controller->FadeInOut([&] { firstCovered = true; }, [&] { firstCompleted = true; });
    ASSERT_GT(FramesUntil([&] { return firstCovered; }), 0);
    // Ten frames into the first hold of 25. Had its uncover survived, the hole would open 15
    // frames after the second call instead of 25.
    Step(10);
    controller->FadeInOut([&] { secondCovered = true; }, [&] { secondCompleted = true; });
    EXPECT_TRUE(secondCovered);
    EXPECT_NEAR(FramesUntil([&] { return maskTransform().localScale().x > 0; }), kHalfSecond, 1)
        << "one uncover, a full hold after the second call";
    EXPECT_NEAR(FramesUntil([&] { return secondCompleted; }), kHalfSecond, 1);
    // Runs well past both sequences, so a late callback from the cancelled one would be caught.
    Step(100);
    EXPECT_FALSE(firstCompleted);
    EXPECT_FALSE(controller->FadingInOut());
}

TEST_F(FadeTest, ASecondFadeInOutWhileTheFirstCoversLosesItsUncoverToTheFirst) {
    bool firstCovered = false, firstCompleted = false, secondCovered = false, secondCompleted = false;
    controller->FadeInOut([&] { firstCovered = true; }, [&] { firstCompleted = true; });
    // Ten of the 25 covering frames are done, so the hole is still partly open when the second
    // call comes.
    Step(10);
    controller->FadeInOut([&] { secondCovered = true; }, [&] { secondCompleted = true; });
    EXPECT_TRUE(secondCovered) << "runs at once, before full cover";
    EXPECT_GT(maskTransform().localScale().x, 0);
    // The first cover keeps its pace: 25 - 10 = 15 frames remain, neither restarted nor shortened
    // by the second call.
    EXPECT_NEAR(FramesUntil([&] { return firstCovered; }), kHalfSecond - 10, 1);
    // A hold of 25 frames and an uncover of 25 follow. Two steps are chained here, each of which
    // may start a frame late, hence the tolerance of 2.
    EXPECT_NEAR(FramesUntil([&] { return firstCompleted; }), 2 * kHalfSecond, 2);
    Step(100);
    EXPECT_FALSE(secondCompleted);
    EXPECT_FALSE(controller->FadingInOut());
    EXPECT_FALSE(root->activeSelf());
}

// The pause screen's case: covering works at time scale 0, the hold waits for the clock.
TEST_F(FadeTest, AtTimeScaleZeroTheScreenCoversAndStaysCoveredUntilTheClockRuns) {
    engine::Time::SetTimeScale(0);
    bool covered = false, completed = false;
    controller->FadeInOut([&] { covered = true; }, [&] { completed = true; });
    EXPECT_NEAR(FramesUntil([&] { return covered; }), kHalfSecond, 1);
    // 200 frames are 4 s of real time, eight times the hold, yet none of it counts.
    Step(200);
    EXPECT_TRUE(MaskClosed());
    EXPECT_FALSE(completed);
    engine::Time::SetTimeScale(1);
    // The hold has not used up any of its time, so a full hold and an uncover are still to come.
    EXPECT_NEAR(FramesUntil([&] { return completed; }), 2 * kHalfSecond, 2);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(FadeTest, FadeInAnswersAtOnceWhileTheCoverIsUpOrMoving) {
    struct Case {
        const char* state;
        int coverFrames;   // after FadeIn
        int uncoverFrames;  // after FadeOut; -1: no FadeOut
    };
    // A cover takes about 25 frames, so 5 is partway and 30 is past its end. The last case covers
    // fully, then stops 5 frames into the uncover.
    const Case cases[] = {{"covering", 5, -1}, {"covered", 30, -1}, {"uncovering", 30, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        controller->FadeIn();
        Step(c.coverFrames);
        if (c.uncoverFrames >= 0) {
            controller->FadeOut();
            Step(c.uncoverFrames);
        }
        // Taken just before the second FadeIn and compared with no frame between, so any jump of
        // the mask comes from that call.
        const engine::Vec3 scaleBefore = maskTransform().localScale();
        bool called = false;
        sound->Stop();
        controller->FadeIn([&] { called = true; });
        EXPECT_TRUE(called);
        EXPECT_EQ(maskTransform().localScale(), scaleBefore) << "the cover under way is left alone";
        EXPECT_FALSE(sound->isPlaying());
        // Back to uncovered for the next case.
        Step(30);
        // In the uncovering case the cover is already down by now and this call has nothing left
        // to do; the other two cases need it.
        controller->FadeOut();
        ASSERT_GT(FramesUntil([&] { return !root->activeSelf(); }), 0);
    }
}

TEST_F(FadeTest, FadeOutUncoversThenHidesTheCoverAndAnswersAtOnceWhenUncovered) {
    Cover();
    std::vector<std::string> order;
    // Records the cover's state at the moment the callback runs. The check after the wait then
    // finds the cover hidden, so both happen within the same frame, callback first.
    controller->FadeOut([&] { order.push_back(root->activeSelf() ? "callback, cover up" : "callback, cover down"); });
    EXPECT_NEAR(FramesUntil([&] { return !order.empty(); }), kHalfSecond, 1);
    EXPECT_EQ(order, std::vector<std::string>{"callback, cover up"}) << "the callback runs before the cover goes";
    EXPECT_FALSE(root->activeSelf());

    bool called = false;
    controller->FadeOut([&] { called = true; });
    EXPECT_TRUE(called);
    EXPECT_FALSE(root->activeSelf());
    EXPECT_TRUE(MaskOpen());
}

}  // namespace
