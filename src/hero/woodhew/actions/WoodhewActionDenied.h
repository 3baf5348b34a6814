#pragma once
// The short "no" sign over the hero when a throw or a put-down is refused.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class SpriteRenderer;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewActionDenied : public engine::Behaviour {
public:
    static constexpr float kShownAlpha = 0.8f;
    static constexpr float kFadeTime = 0.1f;
    static constexpr float kHoldTime = 1;

    // Fades the sign in, holds it a second and fades it out; a new call starts over.
    void Show();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
};

}  // namespace Game::Gameplay::Characters::Woodhew
