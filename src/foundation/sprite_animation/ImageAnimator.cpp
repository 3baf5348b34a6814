/*
 * Plays layered sprite clips on a UI image, leaving the queues to LayeredAnimationPlayer and doing
 * the drawing itself. Calls that start, queue or clear clips set up the layers first by default,
 * so they may come before Awake. Each Update ticks the player, which hands back a context to draw;
 * ShowFrame then sets the sprite and raises that frame's events.
 */
#include "foundation/sprite_animation/ImageAnimator.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"

namespace SpriteAnimationsSystem {

WOODHEW_TYPE(ImageAnimator, "SpriteAnimationsSystem.ImageAnimator") {}

namespace {
// With the first rule off, SetAnimation can return null without any error, so callers must test
// the result before using it.
constexpr LayeredAnimationPlayer::SetRules kImageRules{.returnPlayingWhenSame = false, .markReplacedEarlyCompleted = false};

}  // namespace

void ImageAnimator::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("OnAnimationEventTriggered", OnAnimationEventTriggered);
    v.Field("_target", _target);
    v.Field("_animationClipsPool", _animationClipsPool);
    v.Field("_maxAnimationLayers", _maxAnimationLayers);
    v.Field("_clipToPlayOnAwake", _clipToPlayOnAwake);
    v.Field("UnscaledTime", UnscaledTime);
}

void ImageAnimator::Awake() {
    engine::Log::Info(gameObject().name() + " Image Animator Awake Start");
    InitializeIfNeeded();
    engine::Log::Info(gameObject().name() + " Image Animator Awake End");
}

void ImageAnimator::InitializeIfNeeded() {
    if (_initialized) return;
    // The layers have to exist before the awake clip can be placed on layer 0.
    _player.Reset(_maxAnimationLayers);
    // The last argument must be false: _initialized is not set yet, so true would call back into
    // this method without end.
    if (_clipToPlayOnAwake) SetAnimation(0, _clipToPlayOnAwake.get(), true, false);
    // Set last, so if a step above throws, the next call tries the setup again.
    _initialized = true;
}

std::shared_ptr<AnimationPlaybackContext> ImageAnimator::SetAnimation(int layer, FramesAnimationClip* clip,
                                                                      bool forceRestartIfAlreadyPlaying,
                                                                      bool initializeIfNeeded) {
    // Passing false is meant for the setup itself; any other caller doing so before setup reaches
    // a player that has not been given its layer count.
    if (initializeIfNeeded) InitializeIfNeeded();
    return _player.Set(layer, clip, forceRestartIfAlreadyPlaying, kImageRules);
}

std::shared_ptr<AnimationPlaybackContext> ImageAnimator::SetAnimation(int layer, std::string_view animationName,
                                                                      bool forceRestartIfAlreadyPlaying) {
    // A name that is not in the pool yields null and leaves the layer as it was.
    FramesAnimationClip* clip = LayeredAnimationPlayer::FindClipOrLog(_animationClipsPool, animationName);
    return clip ? SetAnimation(layer, clip, forceRestartIfAlreadyPlaying, true) : nullptr;
}

std::shared_ptr<AnimationPlaybackContext> ImageAnimator::AddAnimation(int layer, FramesAnimationClip* clip) {
    InitializeIfNeeded();
    return _player.Add(layer, clip);
}

std::shared_ptr<AnimationPlaybackContext> ImageAnimator::AddAnimation(int layer, std::string_view animationName) {
    FramesAnimationClip* clip = LayeredAnimationPlayer::FindClipOrLog(_animationClipsPool, animationName);
    return clip ? AddAnimation(layer, clip) : nullptr;
}

void ImageAnimator::ClearAnimations(int layer) {
    InitializeIfNeeded();
    _player.Clear(layer);
}

void ImageAnimator::ClearAnimationsInEveryLayer() {
    InitializeIfNeeded();
    _player.ClearAll();
}

std::shared_ptr<AnimationPlaybackContext> ImageAnimator::GetCurrentPlaybackContext() {
    InitializeIfNeeded();
    return _player.Current();
}

// Looks only at the pool, so unlike GetCurrentPlaybackContext it neither needs nor triggers the
// setup.
FramesAnimationClip* ImageAnimator::GetAnimationClipByName(std::string_view clipName) const {
    return LayeredAnimationPlayer::FindClip(_animationClipsPool, clipName);
}

void ImageAnimator::Update() {
    // UnscaledTime is passed afresh at each tick, so a change reaches the player with the next
    // Update.
    _player.Tick([this](AnimationPlaybackContext& context) { ShowFrame(context); }, UnscaledTime);
}

void ImageAnimator::ShowFrame(AnimationPlaybackContext& context) {
    const AnimationFrame& frame = context.CurrentFrame();
    // Without a target image only the drawing is skipped; the events below are still raised, so
    // game logic tied to them keeps running.
    if (auto* image = _target.get()) {
        image->SetSprite(frame.Sprite.get());
        image->SetNativeSize();
    }
    for (const auto& animationEvent : frame.Events) OnAnimationEventTriggered.Invoke(animationEvent.get());
}

}  // namespace SpriteAnimationsSystem
