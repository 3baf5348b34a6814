/*
 * Fades a sprite in and out with two chained alpha tweens, starting from the transparent state set
 * in Awake.
 */
#include "hero/woodhew/actions/WoodhewActionDenied.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewActionDenied, "Game.Gameplay.Characters.Woodhew.WoodhewActionDenied") {}

void WoodhewActionDenied::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_spriteRenderer", _spriteRenderer);
}

void WoodhewActionDenied::Awake() {
    if (auto* sign = _spriteRenderer.get()) sign->SetColor({1, 1, 1, 0});
}

void WoodhewActionDenied::Show() {
    auto* sign = _spriteRenderer.get();
    if (!sign) return;
    // Drops the previous chain first, or its fade-out could still pull the alpha to 0 under the
    // new fade-in.
    engine::tween::Kill(sign);
    engine::Ref<engine::render::SpriteRenderer> held(sign);
    // The callback runs after Show has returned, hence the Ref checked again inside. Timing: 0.1
    // in, 1 held, 0.1 out, 1.2 seconds in all.
    engine::render::TweenAlpha(*sign, kShownAlpha, kFadeTime).OnComplete([held] {
        if (auto* s = held.get()) engine::render::TweenAlpha(*s, 0, kFadeTime).SetDelay(kHoldTime);
    });
}

}  // namespace Game::Gameplay::Characters::Woodhew
