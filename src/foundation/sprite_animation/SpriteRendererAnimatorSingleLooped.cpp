/*
 * Counts a timer down by the frame's delta time and, when it runs out, shows the sprite at the
 * current index and steps the index round the list. Enabling rearms the timer but keeps the index.
 */
#include "foundation/sprite_animation/SpriteRendererAnimatorSingleLooped.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace SpriteAnimationsSystem {

WOODHEW_TYPE(SpriteRendererAnimatorSingleLooped, "SpriteAnimationsSystem.SpriteRendererAnimatorSingleLooped") {}

void SpriteRendererAnimatorSingleLooped::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_spriteRenderer", _spriteRenderer);
    v.Field("_frames", _frames);
    v.Field("_frameRate", _frameRate);
}

void SpriteRendererAnimatorSingleLooped::OnAfterDeserialize() {
    // Designers may leave the renderer empty when it sits on the same object.
    if (!_spriteRenderer) _spriteRenderer.Reset(GetComponent<engine::render::SpriteRenderer>());
}

void SpriteRendererAnimatorSingleLooped::OnEnable() { _nextFrameTimer = 1.0f / _frameRate; }

void SpriteRendererAnimatorSingleLooped::Update() {
    FrameChanged = false;
    const int count = static_cast<int>(_frames.size());
    if (count == 0) return;
    _nextFrameTimer -= engine::Time::DeltaTime();
    if (_nextFrameTimer > 0) return;
    // Starts from a full frame time, dropping any overshoot, so an update shows at most one
    // sprite: at 24 frames a second, updates 0.1 s apart show one each.
    _nextFrameTimer = 1.0f / _frameRate;
    if (_currentFrame >= count) _currentFrame = 0;  // the frames were shortened meanwhile
    if (auto* renderer = _spriteRenderer.get()) renderer->SetSprite(_frames[static_cast<size_t>(_currentFrame)].get());
    ++_currentFrame;
    FrameChanged = true;
    // Wraps at once, so CurrentFrame names a real frame: of 3 frames, showing index 2 leaves 0.
    if (_currentFrame >= count) _currentFrame = 0;
}

}  // namespace SpriteAnimationsSystem
