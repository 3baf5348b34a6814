/*
 * Connects the layered player to a world sprite. Update ticks the player, which calls ShowFrame
 * for a new frame, and ShowFrame raises the frame's events and then hands its sprite to the
 * renderer. The overloads taking a name look the clip up in the pool and go on to those taking a
 * pointer. Layers exist only after Awake or an earlier Initialize; before that, setting or adding
 * a clip throws.
 */
#include "foundation/sprite_animation/SpriteRendererAnimator.h"

#include "engine/core/Fields.h"

namespace SpriteAnimationsSystem {

WOODHEW_TYPE(SpriteRendererAnimator, "SpriteAnimationsSystem.SpriteRendererAnimator") {}

// The player is not visited: queued contexts are not among the fields, only the set-up they start
// from.
void SpriteRendererAnimator::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("OnAnimationEventTriggered", OnAnimationEventTriggered);
    v.Field("_excludeFromLevelObjectsManager", _excludeFromLevelObjectsManager);
    v.Field("_target", _target);
    v.Field("_animationClipsPool", _animationClipsPool);
    v.Field("_maxAnimationLayers", _maxAnimationLayers);
    v.Field("_clipToPlayOnAwake", _clipToPlayOnAwake);
}

void SpriteRendererAnimator::Awake() {
    // The hero's animator may have set its own layer count already.
    if (!_player.Initialized()) Initialize(_maxAnimationLayers);
}

void SpriteRendererAnimator::Initialize(int layers) {
    _player.Reset(layers);
    // Must follow Reset, which empties the layers. It needs at least one layer: with a clip given
    // and a count of 0, the player throws for layer 0.
    if (_clipToPlayOnAwake) SetAnimation(0, _clipToPlayOnAwake.get(), true);
}

std::shared_ptr<AnimationPlaybackContext> SpriteRendererAnimator::SetAnimation(int layer, FramesAnimationClip* clip,
                                                                               bool forceRestartIfAlreadyPlaying) {
    // Asking for the clip already at the head returns its running context, so a callback assigned
    // to the result replaces the one set there before.
    return _player.Set(layer, clip, forceRestartIfAlreadyPlaying, {.returnPlayingWhenSame = true, .markReplacedEarlyCompleted = true});
}

std::shared_ptr<AnimationPlaybackContext> SpriteRendererAnimator::SetAnimation(int layer, std::string_view animationName,
                                                                               bool forceRestartIfAlreadyPlaying) {
    FramesAnimationClip* clip = LayeredAnimationPlayer::FindClipOrLog(_animationClipsPool, animationName);
    // An unknown name returns before the layer is checked, so a wrong layer throws only when the
    // clip is found.
    return clip ? SetAnimation(layer, clip, forceRestartIfAlreadyPlaying) : nullptr;
}

std::shared_ptr<AnimationPlaybackContext> SpriteRendererAnimator::AddAnimation(int layer, FramesAnimationClip* clip) {
    return _player.Add(layer, clip);
}

std::shared_ptr<AnimationPlaybackContext> SpriteRendererAnimator::AddAnimation(int layer, std::string_view animationName) {
    FramesAnimationClip* clip = LayeredAnimationPlayer::FindClipOrLog(_animationClipsPool, animationName);
    return clip ? AddAnimation(layer, clip) : nullptr;
}

// The renderer is not touched: the last sprite set stays until another frame shows.
void SpriteRendererAnimator::ClearAnimations(int layer) { _player.Clear(layer); }

void SpriteRendererAnimator::ClearAnimationsInEveryLayer() { _player.ClearAll(); }

FramesAnimationClip* SpriteRendererAnimator::GetAnimationClipByName(std::string_view clipName) const {
    return LayeredAnimationPlayer::FindClip(_animationClipsPool, clipName);
}

void SpriteRendererAnimator::Update() {
    // No time setting is passed, so each context keeps its own UnscaledTime.
    _player.Tick([this](AnimationPlaybackContext& context) { ShowFrame(context); });
}

void SpriteRendererAnimator::ShowFrame(AnimationPlaybackContext& context) {
    // Events first: a handler may read the animator before the new picture shows.
    const AnimationFrame& frame = context.CurrentFrame();
    for (const auto& animationEvent : frame.Events)
        if (animationEvent) OnAnimationEventTriggered.Invoke(animationEvent.get());
    // Still shows this context's sprite when a handler has just started another clip; that clip's
    // first picture comes with a later tick.
    if (auto* target = _target.get()) target->SetSprite(frame.Sprite.get());
}

}  // namespace SpriteAnimationsSystem
