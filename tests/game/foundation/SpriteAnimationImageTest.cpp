/*
 * Checks the animator that draws into a UI image, and the two that loop a single list of frames,
 * by reading the sprite and the image size after fixed updates of 1/60 s. Objects are built
 * inactive and get their fields through SetFields, so that waking finds them filled in.
 * ImageAnimator differs from SpriteRendererAnimator in points the tests pin down: it passes null
 * events on, returns null for a clip that is already playing and does not mark the context it
 * replaces.
 */
#include <gtest/gtest.h>

#include "SpriteAnimationTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/sprite_animation/ImageAnimator.h"
#include "foundation/sprite_animation/ImageAnimatorSingleLooped.h"
#include "foundation/sprite_animation/SpriteRendererAnimatorSingleLooped.h"

namespace {

using namespace SpriteAnimationsSystem;
using animtest::SetFields;
using animtest::SpriteName;

class SpriteAnimationImageTest : public animtest::FramesFixture {
protected:
    // An inactive object with an image, so fields can be set before it wakes.
    engine::GameObject& ImageObject(const std::string& name) {
        auto& go = engine::GameObject::Create(name);
        go.SetActive(false);
        // Shown() and Size() follow the image made last, so a test that calls this twice reads the
        // second object from then on.
        image_ = &go.AddComponent<engine::ui::Image>();
        return go;
    }
    std::string Shown() const { return SpriteName(image_->sprite()); }
    engine::Vec2 Size() const { return image_->rectTransform().rect().size(); }

    engine::ui::Image* image_ = nullptr;
};

TEST_F(SpriteAnimationImageTest, ImageAnimatorWakesLoggedPlaysItsAwakeClipAndSizesTheImageBeforeTheEvents) {
    auto* idle = MakeClip("idle", {"I0", "I1"});
    // A size unlike the 4 x 4 default, so the width of 30 noted by the listener proves that the
    // image was resized before the event.
    idle->Frames[0].Sprite.Reset(MakeSprite("wide", 30, 10));
    auto hit = std::make_unique<AnimationEvent>();
    idle->Frames[0].Events = {hit.get(), nullptr};
    auto& go = ImageObject("Menu hero");
    auto& animator = go.AddComponent<ImageAnimator>();
    SetFields(animator, {{"_target", "image"}, {"_clipToPlayOnAwake", "idle"}, {"_maxAnimationLayers", 2}},
              {{"image", image_}, {"idle", idle}});
    std::vector<std::string> seen;
    // Null entries reach the listener here, so a handler has to test e before using it.
    animator.OnAnimationEventTriggered += {this, [&](AnimationEvent* e) {
                                               seen.push_back((e ? "hit" : "empty") + std::string("@") + Shown() + "@" +
                                                              std::to_string(static_cast<int>(Size().x)));
                                           }};
    engine::LogCapture log;
    go.SetActive(true);
    // Asserted and not just expected, because the next two lines index into the entries.
    ASSERT_EQ(log.Entries().size(), 2u);
    EXPECT_EQ(log.Entries()[0].message, "Menu hero Image Animator Awake Start");
    EXPECT_EQ(log.Entries()[1].message, "Menu hero Image Animator Awake End");
    EXPECT_EQ(animator.LayersCount(), 2);
    Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"hit@wide@30", "empty@wide@30"})) << "sprite and size first, empty entries too";
    EXPECT_EQ(Size().y, 10);
}

TEST_F(SpriteAnimationImageTest, ImageAnimatorAnswersNoneForThePlayingClipAndDoesNotMarkWhatItReplaces) {
    auto* a = MakeClip("a", {"A0", "A1"});
    auto* b = MakeClip("b", {"B0"});
    auto& go = ImageObject("Icon");
    auto& animator = go.AddComponent<ImageAnimator>();
    SetFields(animator, {{"_target", "image"}, {"_animationClipsPool", {"a", "b"}}}, {{"image", image_}, {"a", a}, {"b", b}});
    // Used before it woke: it initialises itself.
    EXPECT_EQ(animator.GetCurrentPlaybackContext(), nullptr);
    EXPECT_EQ(animator.LayersCount(), 3);
    auto playing = animator.SetAnimation(0, "a");
    ASSERT_TRUE(playing);
    // Waking must not build the layers a second time: the clip set while the object was inactive
    // has to play on, and four updates take it to A1.
    go.SetActive(true);
    Step(4);
    EXPECT_EQ(animator.SetAnimation(0, a, false, true), nullptr);
    EXPECT_EQ(animator.GetCurrentPlaybackContext(), playing);
    EXPECT_EQ(playing->CurrentFrameIndex, 1) << "left untouched";
    auto replaced = animator.SetAnimation(0, b, false, true);
    EXPECT_FALSE(playing->EarlyCompletedFlag);
    // With three layers, 3 is the first index out of range.
    EXPECT_THROW(animator.ClearAnimations(3), std::out_of_range);
    Step();
    EXPECT_EQ(Shown(), "B0");
    EXPECT_EQ(animator.AddAnimation(0, "nothing"), nullptr);
}

TEST_F(SpriteAnimationImageTest, ImageAnimatorRunsOnRealTimeWhenAsked) {
    auto* a = MakeClip("a", {"A0", "A1"});
    auto& go = ImageObject("Pause art");
    auto& animator = go.AddComponent<ImageAnimator>();
    SetFields(animator, {{"_target", "image"}, {"UnscaledTime", true}}, {{"image", image_}});
    go.SetActive(true);
    auto context = animator.SetAnimation(0, a, false, true);
    engine::Time::SetTimeScale(0);
    Step(4);
    // Normal time is back before the checks. The four updates at scale 0 were three of A0 and one
    // of A1.
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(context->UnscaledTime) << "copied from the animator";
    EXPECT_EQ(Shown(), "A1");
}

TEST_F(SpriteAnimationImageTest, SingleLoopedSpriteAnimatorShowsItsFirstFrameOneFrameTimeAfterEnablingAndResumes) {
    auto& go = engine::GameObject::Create("Flag");
    go.SetActive(false);
    auto& renderer = go.AddComponent<engine::render::SpriteRenderer>();
    auto& looped = go.AddComponent<SpriteRendererAnimatorSingleLooped>();
    auto* f0 = MakeSprite("F0");
    auto* f1 = MakeSprite("F1");
    SetFields(looped, {{"_frames", {"f0", "f1"}}, {"_frameRate", 20}}, {{"f0", f0}, {"f1", f1}});
    looped.OnAfterDeserialize();  // as content does: the empty renderer is taken from the object
    EXPECT_EQ(looped.SpriteRenderer(), &renderer);
    go.SetActive(true);
    std::vector<std::string> shown;
    std::vector<bool> changed;
    for (int i = 0; i < 7; ++i) {
        Step();
        shown.push_back(SpriteName(renderer.sprite()));
        changed.push_back(looped.FrameChanged);
    }
    // 20 frames per second at 60 updates: one frame every three updates.
    EXPECT_EQ(shown, (std::vector<std::string>{"none", "none", "F0", "F0", "F0", "F1", "F1"}));
    EXPECT_EQ(changed, (std::vector<bool>{false, false, true, false, false, true, false}));
    // The index already points at the frame to show next, so it is 0 while F1 is still on screen.
    EXPECT_EQ(looped.CurrentFrame(), 0) << "wrapped after the last frame";
    looped.SetEnabled(false);
    Step(10);
    looped.SetEnabled(true);
    // The place in the list survives being disabled, but the wait does not. F1 had been up for two
    // updates (6 and 7), yet after enabling a whole frame time of three updates has to pass before
    // F0 comes.
    Step(2);
    EXPECT_EQ(SpriteName(renderer.sprite()), "F1");
    Step();
    EXPECT_EQ(SpriteName(renderer.sprite()), "F0") << "goes on where it stopped";
}

TEST_F(SpriteAnimationImageTest, SingleLoopedImageAnimatorTakesAClipsRateAndFramesButWrapsWhateverItsLoopFlag) {
    auto* clip = MakeClip("spin", {"S0", "S1"}, /*loop*/ false, /*frameRate*/ 30);
    clip->Frames[1].Sprite.Reset(MakeSprite("tall", 8, 40));
    clip->Frames[1].AdditionalDuration = 5;  // ignored
    auto& go = ImageObject("Spinner");
    auto& looped = go.AddComponent<ImageAnimatorSingleLooped>();
    // The clip wins over the field: its 30 frames a second make two updates a frame, where a rate
    // of 1 would mean 60. Hence S0 in update 2, "tall" in 4, S0 again in 6 and "tall" in 8.
    SetFields(looped, {{"_framesAnimationClip", "spin"}, {"_frameRate", 1}}, {{"spin", clip}});
    looped.OnAfterDeserialize();
    EXPECT_EQ(looped.Image(), image_);
    go.SetActive(true);
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) {
        Step();
        shown.push_back(Shown());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"none", "S0", "S0", "tall", "tall", "S0", "S0", "tall"}));
    EXPECT_EQ(Size(), (engine::Vec2{8, 40})) << "native size";

    auto& bare = ImageObject("Empty");
    auto& idle = bare.AddComponent<ImageAnimatorSingleLooped>();
    idle.OnAfterDeserialize();
    bare.SetActive(true);
    EXPECT_NO_THROW(Step(5)) << "no frames and no clip: nothing to do";
    EXPECT_EQ(Shown(), "none");
}

}  // namespace
