#pragma once
// Flashes a sprite in a flat colour for a while, at full strength or fading out linearly, through
// its material's "_T" (amount) and "_FlashColor". A new flash restarts a running one.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Graphics {

class SpriteRendererColorFlash : public engine::Behaviour {
public:
    void Flash(engine::Color color, float duration, bool fade);
    bool IsFlashing() const { return _duration > 0; }

    void Fields(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;
    void Update() override;

private:
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    float _timer = 0;
    float _duration = 0;
    bool _fade = false;
};

}  // namespace Game::Graphics
