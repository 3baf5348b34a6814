/*
 * Runs a countdown against the IKillable found on the same object: a visible sprite refills it,
 * time drains it, and at zero a huge instant-kill hit is dealt. The target is looked up once, in
 * Awake; while it is missing or dead the countdown stands still.
 */
#include "hero/characters/KillWhenOutsideCameraView.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/characters/IKillable.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(KillWhenOutsideCameraView, "Game.Gameplay.Characters.Woodhew.KillWhenOutsideCameraView") {}

void KillWhenOutsideCameraView::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_spriteRenderer", _spriteRenderer);
}

void KillWhenOutsideCameraView::Awake() {
    _killable = gameObject().GetComponent<IKillable>();
    _killTimer = kFirstGrace;
}

void KillWhenOutsideCameraView::Update() {
    auto* killable = _killable.get();
    if (!killable || !killable->Alive()) return;
    auto* sprite = _spriteRenderer.get();
    // The refill also shortens the first grace: an object seen with 3.5 s left drops to 2 s.
    if (sprite && sprite->isVisible()) _killTimer = kOutOfViewTime;
    _killTimer -= engine::Time::DeltaTime();
    if (_killTimer <= 0) killable->TakeDamage(kKillDamage, DamageSources::WorldInstantKill, &transform());
}

}  // namespace Game::Gameplay::Characters::Woodhew
