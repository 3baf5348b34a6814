/*
 * Eases the bubble towards a point beside its target every frame until it is popped, loses its
 * target or, for the second player, times out. All three endings set `_done` and go through
 * DestroySelf, but only a pop runs the callback.
 */
#include "hero/characters/BubbleCharacter.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "hero/characters/IBubblesOwner.h"

namespace Game::Gameplay::Characters {

WOODHEW_TYPE(BubbleCharacter, "Game.Gameplay.Characters.BubbleCharacter") {}

void BubbleCharacter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_characterSpriteRenderer", _characterSpriteRenderer);
    v.Field("_woodhew", _woodhew);
    v.Field("_bear", _bear);
}

void BubbleCharacter::InjectDependencies(engine::di::Injector& in) {
    in.Get(_inputPlayersManager);
    in.Get(_playersController);
}

void BubbleCharacter::SetPlayer(bool main) {
    _isMainPlayer = main;
    if (auto* renderer = _characterSpriteRenderer.get()) renderer->SetSprite(main ? _woodhew.get() : _bear.get());
}

bool BubbleCharacter::TakeDamage(int, DamageSources source, engine::Transform*) {
    if (_done || (source != DamageSources::WoodhewAttack && source != DamageSources::WoodhewAxe)) return false;
    // Set before the callback, so a hit arriving while it runs is refused.
    _done = true;
    auto callback = std::move(_destroyedCallback);
    // A moved-from function has an unspecified value, so it is emptied explicitly.
    _destroyedCallback = nullptr;
    if (callback) callback();
    DestroySelf();
    return true;
}

void BubbleCharacter::DestroySelf() {
    _done = true;
    // The owner disposes of the bubble if one was injected; otherwise the object is destroyed
    // directly.
    if (_playersController) _playersController->DestroyBubble(this);
    else engine::Destroy(&gameObject());
}

void BubbleCharacter::Update() {
    if (_done) return;
    engine::Transform* target = _targetToFollow.get();
    if (!target) {
        DestroySelf();
        return;
    }
    const engine::Vec3 goal{target->position().x + kFollowOffset.x, target->position().y + kFollowOffset.y, 0};
    // Covers a share of the remaining distance: 6% for a step of 0.02. From a third of a second
    // upwards the clamp lands it on the goal instead of overshooting.
    const float fraction = std::clamp(kFollowSpeed * engine::Time::DeltaTime(), 0.0f, 1.0f);
    const engine::Vec3 here = transform().position();
    transform().SetPosition(here + (goal - here) * fraction);

    // The main player's bubble never times out.
    if (_isMainPlayer) return;
    _disconnectTimer += engine::Time::DeltaTime();
    if (_disconnectTimer < kDisconnectTime) return;
    if (_inputPlayersManager) _inputPlayersManager->DisconnectSecondPlayer();
    DestroySelf();
}

}  // namespace Game::Gameplay::Characters
