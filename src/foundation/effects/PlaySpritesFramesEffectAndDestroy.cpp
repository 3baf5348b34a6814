/*
 * Plays a list of sprites in a routine, then destroys the object that carries it. Play is the
 * single entry point, called by Awake when _playOnAwake is set or from outside, and the stored
 * handle keeps at most one routine running.
 */
#include "foundation/effects/PlaySpritesFramesEffectAndDestroy.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace Game::Graphics {

WOODHEW_TYPE(PlaySpritesFramesEffectAndDestroy, "Game.Graphics.PlaySpritesFramesEffectAndDestroy") {
    type.Method("Play", &PlaySpritesFramesEffectAndDestroy::Play);
}

void PlaySpritesFramesEffectAndDestroy::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_frames", _frames);
    v.Field("_spriteRenderer", _spriteRenderer);
    v.Field("_frameRate", _frameRate);
    v.Field("_playOnAwake", _playOnAwake);
    v.Field("_destroyDelayAfterAnimationFinished", _destroyDelayAfterAnimationFinished);
}

void PlaySpritesFramesEffectAndDestroy::Awake() {
    if (_playOnAwake) Play();
}

bool PlaySpritesFramesEffectAndDestroy::FlipX() const { return _spriteRenderer && _spriteRenderer->flipX(); }

void PlaySpritesFramesEffectAndDestroy::SetFlipX(bool flip) {
    if (auto* renderer = _spriteRenderer.get()) renderer->SetFlipX(flip);
}

void PlaySpritesFramesEffectAndDestroy::Play() {
    // Two routines left running would both write sprites, and the first to finish would destroy
    // the object under the other.
    if (IsRoutineRunning(_playing)) StopRoutine(_playing);
    _playing = StartRoutine(PlayFrames());
}

engine::Routine PlaySpritesFramesEffectAndDestroy::PlayFrames() {
    const float frameTime = 1.0f / static_cast<float>(_frameRate);
    for (size_t i = 0; i < _frames.size(); ++i) {
        // Fetched anew after each wait, since the renderer may be gone by then; the timing carries
        // on without it.
        if (auto* renderer = _spriteRenderer.get()) renderer->SetSprite(_frames[i].get());
        co_await engine::WaitSeconds(frameTime);
    }
    // Reached once the last frame has had its full time: 7 frames at 14 per second take about 0.5
    // s. With no frames it is reached at once.
    engine::Destroy(&gameObject(), _destroyDelayAfterAnimationFinished);
}

}  // namespace Game::Graphics
