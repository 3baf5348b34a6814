#pragma once
// The hero's health: points kept in the character's shared value, the damage rules, and the
// OnHit / OnDied events the controller and the gameplay state listen to; the hero blinks while
// invulnerable after a hit and is knocked back by what hit it.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "hero/characters/IKillable.h"

namespace engine::render {
class SpriteRenderer;
}
namespace Game::Input {
class PlayerCharacterInput;
}
namespace QTools::Modules::ScriptableValues {
class IntValue;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewCharacterController;

class WoodhewHealth : public engine::Behaviour, public IKillable {
public:
    // Every hero health that exists, in order of creation (valid until the next call).
    static const std::vector<WoodhewHealth*>& Healths();
    // The heroes' own sources, which never hurt a hero.
    static bool IsWoodhewDamageSource(DamageSources source);

    // Raised with the hero's own transform.
    engine::Event<engine::Transform*> OnDied;
    engine::Event<engine::Transform*> OnHit;

    bool Alive() const override { return _alive; }
    bool TakeDamage(int amount, DamageSources source, engine::Transform* aggressor) override;
    void Heal(int amount) override;
    // Keeps the hero invulnerable for at least the time after a hit.
    void PreventHit();

    int HealthPoints() const;
    bool LevelCompleted() const { return _levelCompleted; }
    void SetLevelCompleted(bool completed) { _levelCompleted = completed; }
    DamageSources LastDamageSource() const { return _lastDamageSource; }
    bool AddedToList() const { return _addedToList; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Weak: an engine reset frees objects without their OnDestroy.
    static std::vector<engine::Ref<WoodhewHealth>>& HealthsList();
    void SetHealthPoints(int points);
    // The controller's hurt sound and the animator's hurt clip; a fault in either is ignored.
    void ShowDamage(DamageSources source);
    void KnockBackFrom(engine::Transform* aggressor);
    void Blink();

    engine::Ref<WoodhewCharacterController> _woodhewCharacterController;
    engine::Ref<engine::render::SpriteRenderer> _graphics;
    engine::Ref<QTools::Modules::ScriptableValues::IntValue> _healthPoints;
    int _maxHealthPoints = 4;
    float _immortalityTimeAfterHit = 2;

    Game::Input::PlayerCharacterInput* _playerCharacterInput = nullptr;
    float _immortalityTimer = 0;
    float _nextFlashTimer = 0;
    engine::Color _initialColor;
    bool _alive = true;
    bool _levelCompleted = false;
    bool _addedToList = false;
    DamageSources _lastDamageSource = DamageSources::Unknown;
};

}  // namespace Game::Gameplay::Characters::Woodhew
