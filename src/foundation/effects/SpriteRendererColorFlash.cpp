/*
 * Drives two material properties to tint a sprite for a limited time. Flash sets the colour and
 * full amount, and Update counts down and returns the amount to 0. A positive _duration marks a
 * running flash.
 */
#include "foundation/effects/SpriteRendererColorFlash.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace Game::Graphics {

WOODHEW_TYPE(SpriteRendererColorFlash, "Game.Graphics.SpriteRendererColorFlash") {}

namespace {
const int kAmountId = engine::render::Material::PropertyToID("_T");
const int kFlashColorId = engine::render::Material::PropertyToID("_FlashColor");
}  // namespace

void SpriteRendererColorFlash::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_spriteRenderer", _spriteRenderer);
}

void SpriteRendererColorFlash::OnAfterDeserialize() {
    // A renderer already assigned is kept; otherwise the one on the same object is used.
    if (!_spriteRenderer) _spriteRenderer.Reset(GetComponent<engine::render::SpriteRenderer>());
}

void SpriteRendererColorFlash::Flash(engine::Color color, float duration, bool fade) {
    _timer = duration;
    _duration = duration;
    _fade = fade;
    if (auto* renderer = _spriteRenderer.get()) {
        renderer->material().SetFloat(kAmountId, 1);
        renderer->material().SetColor(kFlashColorId, color);
    }
}

void SpriteRendererColorFlash::Update() {
    // Also keeps the division below from dividing by zero.
    if (_duration <= 0) return;
    engine::render::SpriteRenderer* renderer = _spriteRenderer.get();
    _timer -= engine::Time::DeltaTime();
    // For a 0.5 s flash, 0.1 s in, the amount is 0.4 / 0.5 = 0.8.
    if (_fade && renderer) renderer->material().SetFloat(kAmountId, _timer / _duration);
    if (_timer <= 0) {
        // The timer usually overshoots below 0, so the amount is set to exactly 0; a flash without
        // fade is reset only here.
        if (renderer) renderer->material().SetFloat(kAmountId, 0);
        _duration = 0;
    }
}

}  // namespace Game::Graphics
