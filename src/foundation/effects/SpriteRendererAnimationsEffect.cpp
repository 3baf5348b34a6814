/*
 * Shows a sprite renderer only while a frame effect runs on it. Play creates a PlayContext, Update
 * advances it each frame, and its end both clears the playback and hides the renderer.
 */
#include "foundation/effects/SpriteRendererAnimationsEffect.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace Game::Graphics {

WOODHEW_TYPE(SpriteRendererAnimationsEffect, "Game.Graphics.SpriteRendererAnimationsEffect") {
    type.Method("Play", &SpriteRendererAnimationsEffect::Play);
}

void SpriteRendererAnimationsEffect::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_frames", _frames);
    v.Field("_frameRate", _frameRate);
    v.Field("_spriteRenderer", _spriteRenderer);
}

void SpriteRendererAnimationsEffect::Awake() {
    if (auto* renderer = _spriteRenderer.get()) renderer->SetEnabled(false);
}

void SpriteRendererAnimationsEffect::Play() {
    engine::render::SpriteRenderer* renderer = _spriteRenderer.get();
    if (!renderer) return;
    // Replaces any running playback, so playing again restarts from frame 0. The context sets that
    // frame before the renderer is enabled, so the previous sprite does not show.
    _playback.emplace(renderer, _frames, _frameRate);
    renderer->SetEnabled(true);
}

void SpriteRendererAnimationsEffect::Update() {
    if (!_playback || _playback->Update(engine::Time::DeltaTime())) return;
    _playback.reset();
    if (auto* renderer = _spriteRenderer.get()) renderer->SetEnabled(false);
}

}  // namespace Game::Graphics
