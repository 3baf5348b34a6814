/*
 * Steps a SpriteRendererAnimator through small clips in fixed updates of 1/60 s and checks which
 * sprite shows, when events fire and how playback contexts start, queue, pause and end. The
 * fixture puts one renderer and one animator on a fresh object, and its listener notes an event
 * together with the sprite visible at that moment. The expected counts rest on the kit's default
 * of 24 frames a second: a frame lasts 2.5 updates and is held for 3, so "abc" shows A in updates
 * 1 to 3, B in 4 to 6 and C in 7 to 9.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "SpriteAnimationTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"

namespace {

using namespace SpriteAnimationsSystem;
using animtest::SpriteName;

class SpriteAnimationAnimatorTest : public animtest::FramesFixture {
protected:
    void SetUp() override {
        FramesFixture::SetUp();
        auto& go = engine::GameObject::Create("Animated");
        renderer_ = &go.AddComponent<engine::render::SpriteRenderer>();
        animator_ = &go.AddComponent<SpriteRendererAnimator>();
        animtest::SetFields(*animator_, {{"_target", "renderer"}}, {{"renderer", renderer_}});
        abc_ = MakeClip("abc", {"A", "B", "C"});
        hit_ = std::make_unique<AnimationEvent>();
        step_ = std::make_unique<AnimationEvent>();
        // The sprite is read inside the callback, so eventSprites_ tells whether the event came
        // before or after the redraw. Anything that is not hit_ is noted as "step", a null event
        // too, so a null that got through would show up as an extra entry.
        animator_->OnAnimationEventTriggered += {this, [this](AnimationEvent* e) {
                                                     events_.push_back(e == hit_.get() ? "hit" : "step");
                                                     eventSprites_.push_back(SpriteName(renderer_->sprite()));
                                                 }};
    }
    std::string Shown() const { return SpriteName(renderer_->sprite()); }
    // The sprite after each of n frames.
    std::vector<std::string> Run(int n) {
        std::vector<std::string> shown;
        for (int i = 0; i < n; ++i) {
            Step();
            shown.push_back(Shown());
        }
        return shown;
    }

    engine::render::SpriteRenderer* renderer_ = nullptr;
    SpriteRendererAnimator* animator_ = nullptr;
    FramesAnimationClip* abc_ = nullptr;
    std::unique_ptr<AnimationEvent> hit_, step_;
    std::vector<std::string> events_, eventSprites_;
};

TEST_F(SpriteAnimationAnimatorTest, LoopingClipHoldsEachFrameForWholeUpdatesAndWraps) {
    abc_->Frames[0].Events = {hit_.get(), nullptr, step_.get()};
    auto context = animator_->SetAnimation(0, abc_);
    ASSERT_TRUE(context);
    EXPECT_EQ(Run(1), std::vector<std::string>{"A"}) << "frame 0 shows in the frame it was started";
    EXPECT_EQ(events_, (std::vector<std::string>{"hit", "step"})) << "empty entries are skipped";
    EXPECT_EQ(eventSprites_, (std::vector<std::string>{"none", "none"})) << "events come before the sprite";
    // Update 1 showed A, and nine more follow: A in 2 and 3, B in 4 to 6, C in 7 to 9, A again in
    // 10. The half update gained by rounding is not paid back later, or B would last just two
    // updates.
    EXPECT_EQ(Run(9), (std::vector<std::string>{"A", "A", "B", "B", "B", "C", "C", "C", "A"}));
    EXPECT_TRUE(context->ReachedEndOfLoopThisFrame) << "after update 10";
    EXPECT_TRUE(context->AnimationFrameChangedThisFrame);
    EXPECT_EQ(context->CurrentFrameIndex, 0);
    EXPECT_FALSE(context->Completed);
    EXPECT_EQ(events_.size(), 4u) << "frame 0's events again when it comes round";
    // Both flags describe a single update, so update 11, which merely holds A, has to clear them.
    Step();
    EXPECT_FALSE(context->ReachedEndOfLoopThisFrame);
    EXPECT_FALSE(context->AnimationFrameChangedThisFrame);
}

TEST_F(SpriteAnimationAnimatorTest, NonLoopingClipShowsItsLastFrameAgainCompletesAndHandsOverToTheQueue) {
    // With Loop off the last frame gets a second round: C shows in updates 7 to 9, and update 10
    // sets it again, fires its events again and completes the context.
    abc_->Loop = false;
    abc_->Frames[2].Events = {hit_.get()};
    auto* next = MakeClip("next", {"N0", "N1"});
    auto first = animator_->SetAnimation(0, abc_);
    int completions = 0;
    first->CompletedCallback = [&] { ++completions; };
    auto queued = animator_->AddAnimation(0, next);
    EXPECT_EQ(animator_->GetCurrentPlaybackContext(), first);
    EXPECT_EQ(Run(9), (std::vector<std::string>{"A", "A", "A", "B", "B", "B", "C", "C", "C"}));
    EXPECT_EQ(events_.size(), 1u);
    Step();  // update 10
    EXPECT_TRUE(first->AnimationFrameChangedThisFrame);
    EXPECT_TRUE(first->ReachedEndOfLoopThisFrame);
    EXPECT_TRUE(first->Completed);
    EXPECT_EQ(first->CurrentFrameIndex, 2);
    EXPECT_EQ(Shown(), "C");
    EXPECT_EQ(events_.size(), 2u) << "C's events a second time";
    EXPECT_EQ(completions, 1);
    // The queue moves on within the completing update, but the new clip draws its first frame one
    // update later, so for that moment the current context and the visible sprite belong to
    // different clips.
    EXPECT_EQ(animator_->GetCurrentPlaybackContext(), queued);
    Step();  // update 11
    EXPECT_EQ(Shown(), "N0");
    // The flag marks a context that was replaced while playing, so reaching the end by itself
    // leaves it false.
    EXPECT_FALSE(first->EarlyCompletedFlag);
    Step(20);
    EXPECT_EQ(completions, 1);
}

TEST_F(SpriteAnimationAnimatorTest, AdditionalDurationIsRoundedUpToWholeUpdates) {
    abc_->Frames[0].AdditionalDuration = 0.1f;  // 1/24 + 0.1 s = 8.5 updates
    animator_->SetAnimation(0, abc_);
    auto shown = Run(10);
    // 8.5 updates become 9, so A fills shown[0] to shown[8] and B comes with the tenth update.
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "A"), 9);
    EXPECT_EQ(shown[9], "B");
}

TEST_F(SpriteAnimationAnimatorTest, SetAnimationKeepsThePlayingClipUnlessForced) {
    auto* other = MakeClip("other", {"X"});
    auto playing = animator_->SetAnimation(1, abc_);
    Run(4);
    EXPECT_EQ(animator_->SetAnimation(1, abc_, false), playing);
    EXPECT_EQ(playing->CurrentFrameIndex, 1) << "it goes on where it is";
    auto restarted = animator_->SetAnimation(1, abc_, true);
    EXPECT_NE(restarted, playing);
    EXPECT_TRUE(playing->EarlyCompletedFlag);
    Step();
    EXPECT_EQ(Shown(), "A");
    EXPECT_EQ(restarted->CurrentFrameIndex, 0);

    int dropped = 0;
    auto queued = animator_->AddAnimation(1, other);
    queued->CompletedCallback = [&] { ++dropped; };
    // The head plays abc_, so a different clip replaces it, and the queued context is dropped
    // along with it although it holds the very clip being set.
    animator_->SetAnimation(1, other);
    EXPECT_TRUE(restarted->EarlyCompletedFlag);
    EXPECT_FALSE(queued->EarlyCompletedFlag) << "only the head is marked";
    Step(30);
    EXPECT_EQ(dropped, 0) << "a dropped context never completes";
}

TEST_F(SpriteAnimationAnimatorTest, OnlyTheHighestLayerPlaysAndLowerOnesResumeWhereTheyStood) {
    auto* top = MakeClip("top", {"T0", "T1"});
    auto low = animator_->SetAnimation(0, abc_);
    Run(4);
    EXPECT_EQ(Shown(), "B");
    const float timer = low->NextFrameTimer;
    auto high = animator_->SetAnimation(2, top);
    EXPECT_EQ(animator_->GetCurrentPlaybackContext(), high);
    Run(10);
    EXPECT_EQ(low->CurrentFrameIndex, 1);
    EXPECT_FLOAT_EQ(low->NextFrameTimer, timer) << "a waiting layer's timer does not run";
    animator_->ClearAnimations(2);
    EXPECT_EQ(animator_->GetCurrentPlaybackContext(), low);
    // Ten updates of a two-frame loop end on T1, and that sprite stays on the renderer when its
    // layer is emptied.
    const std::string before = Shown();
    Step();
    EXPECT_EQ(Shown(), before) << "a resumed layer is not redrawn until its next frame change";
    // The lower clip now counts updates 5, 6 and 7 of its own: two more of B, which nobody sees,
    // then the change to C that redraws the renderer.
    Run(2);
    EXPECT_EQ(Shown(), "C");
    animator_->ClearAnimationsInEveryLayer();
    EXPECT_EQ(animator_->GetCurrentPlaybackContext(), nullptr);
}

TEST_F(SpriteAnimationAnimatorTest, LayerAndClipErrorsNameTheIndexAndChangeNothing) {
    auto playing = animator_->SetAnimation(0, abc_);
    struct Case {
        const char* call;
        std::function<void()> run;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"SetAnimation 3", [&] { animator_->SetAnimation(3, abc_); }, "Incorrect layer index! Got: 3. Range: 0-3"},
        {"SetAnimation -1", [&] { animator_->SetAnimation(-1, abc_); }, "Incorrect layer index! Got: -1. Range: 0-3"},
        {"AddAnimation 3", [&] { animator_->AddAnimation(3, abc_); }, "Incorrect layer index! Got: 3. Range: 0-3"},
        {"ClearAnimations 4", [&] { animator_->ClearAnimations(4); }, "Incorrect layer index! Got: 4. Range: 0-3"},
        {"null clip", [&] { animator_->SetAnimation(0, static_cast<FramesAnimationClip*>(nullptr)); }, "Given clip is null!"},
    };
    for (const auto& c : cases) {
        try {
            c.run();
            ADD_FAILURE() << c.call << " did not throw";
        } catch (const std::exception& e) {
            EXPECT_EQ(e.what(), c.message) << c.call;
        }
        EXPECT_EQ(animator_->GetCurrentPlaybackContext(), playing) << c.call;
        EXPECT_FALSE(playing->EarlyCompletedFlag) << c.call;
    }
    // The upper end printed in the text is the layer count: with three layers SetAnimation takes
    // the indexes 0, 1 and 2 and refuses 3.
    EXPECT_THROW(animator_->SetAnimation(3, abc_), std::out_of_range);
    EXPECT_NO_THROW(animator_->SetAnimation(2, abc_));
}

TEST_F(SpriteAnimationAnimatorTest, APausedContextKeepsItsFrameAndTimer) {
    auto context = animator_->SetAnimation(0, abc_);
    Run(4);
    context->Paused = true;
    const float timer = context->NextFrameTimer;
    Run(20);
    EXPECT_EQ(Shown(), "B");
    EXPECT_EQ(context->NextFrameTimer, timer);
    EXPECT_FALSE(context->AnimationFrameChangedThisFrame);
    context->Paused = false;
    // The pause began after update 4, B's first, so two updates of B remain before C, the same as
    // without a pause.
    EXPECT_EQ(Run(3), (std::vector<std::string>{"B", "B", "C"})) << "B's full time was left";
}

TEST_F(SpriteAnimationAnimatorTest, HandlersMayReplaceTheLayerOfTheClipThatCompletes) {
    abc_->Loop = false;
    abc_->Frames[2].Events = {hit_.get()};
    auto* after = MakeClip("after", {"Z"});
    auto first = animator_->SetAnimation(0, abc_);
    int completions = 0;
    first->CompletedCallback = [&] { ++completions; };
    // Frame C fires hit_ in update 7 and again in update 10. By the second time Completed is
    // already true but the completion callback has not run, so the handler swaps the layer in the
    // middle of that update and the animator must not carry on with the old context. The address
    // of hit_ is the key of this listener, which lets it be removed without touching the fixture's
    // own.
    animator_->OnAnimationEventTriggered += {hit_.get(), [&](AnimationEvent*) {
                                                 if (first->Completed) animator_->SetAnimation(0, after);
                                             }};
    Run(10);
    EXPECT_EQ(completions, 0) << "taken off by the handler, so it never completes";
    auto current = animator_->GetCurrentPlaybackContext();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Clip.get(), after);
    Step();
    EXPECT_EQ(Shown(), "Z");

    // A handler that empties the layer, or re-initialises the animator, is just as safe.
    animator_->OnAnimationEventTriggered.RemoveListener(hit_.get());
    auto second = animator_->SetAnimation(0, abc_);
    animator_->OnAnimationEventTriggered += {hit_.get(), [&](AnimationEvent*) {
                                                 if (second->Completed) animator_->Initialize(1);
                                             }};
    Run(12);
    EXPECT_EQ(animator_->LayersCount(), 1);
    EXPECT_EQ(animator_->GetCurrentPlaybackContext(), nullptr);
}

TEST_F(SpriteAnimationAnimatorTest, ClipsByNameComeFromThePoolAndAMissingOneIsLogged) {
    // Two clips share the name "abc", but the reference map needs unique keys, so the second is
    // listed as "twin". Lookup goes by the clip's own name, in pool order.
    auto* twin = MakeClip("abc", {"other"});
    auto* run = MakeClip("run", {"R"});
    animtest::SetFields(*animator_, {{"_animationClipsPool", {"abc", "twin", "run"}}},
                        {{"abc", abc_}, {"twin", twin}, {"run", run}});
    EXPECT_EQ(animator_->GetAnimationClipByName("abc"), abc_) << "the first of that name";
    EXPECT_EQ(animator_->GetAnimationClipByName("Run"), nullptr) << "names match exactly";
    auto context = animator_->SetAnimation(1, "run");
    ASSERT_TRUE(context);
    EXPECT_EQ(context->Clip.get(), run);
    EXPECT_EQ(animator_->AddAnimation(1, "abc")->Clip.get(), abc_);

    engine::LogCapture log;
    EXPECT_EQ(animator_->SetAnimation(0, "jump"), nullptr);
    // A missing clip is a designer's note, not a fault of the game.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Couldn't find animation clip \"jump\" in animations clips pool."));
    EXPECT_EQ(animator_->GetCurrentPlaybackContext(), context);
}

TEST_F(SpriteAnimationAnimatorTest, InitializeDropsTheQueueAndPlaysTheAwakeClip) {
    auto old = animator_->SetAnimation(2, abc_);
    // Initialising again replaces the layers: the context on layer 2 is gone without being marked
    // as ended early, and indexes up to 4 become usable.
    animator_->Initialize(5);
    EXPECT_EQ(animator_->LayersCount(), 5);
    EXPECT_EQ(animator_->GetCurrentPlaybackContext(), nullptr);
    EXPECT_FALSE(old->EarlyCompletedFlag);
    EXPECT_NO_THROW(animator_->SetAnimation(4, abc_));
}

TEST_F(SpriteAnimationAnimatorTest, AClipWithoutFramesFailsItsFirstUpdate) {
    auto* empty = MakeClip("empty", {});
    // An empty frame list is accepted here. The fault surfaces in the update that first needs a
    // frame, as an error in the log and not as an exception out of Step.
    animator_->SetAnimation(0, empty);
    engine::LogCapture log;
    Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Animation clip \"empty\" has no frames"));
}

TEST_F(SpriteAnimationAnimatorTest, UnscaledContextsRunWhileTheGameIsPaused) {
    auto scaled = animator_->SetAnimation(0, abc_);
    auto* other = MakeClip("ui", {"U0", "U1"});
    // The scale is global state, so the test sets it back to 1 at its end. The checks in between
    // are EXPECTs, which do not leave the test early.
    engine::Time::SetTimeScale(0);
    Step();
    Run(10);
    EXPECT_EQ(scaled->CurrentFrameIndex, 0) << "game time stands still";
    auto unscaled = animator_->SetAnimation(1, other);
    // Set before the context's first update. Real time goes on at scale 0, so U0 lasts three
    // updates and the fourth brings U1.
    unscaled->UnscaledTime = true;
    Run(4);
    EXPECT_EQ(unscaled->CurrentFrameIndex, 1);
    engine::Time::SetTimeScale(1);
}

}  // namespace
