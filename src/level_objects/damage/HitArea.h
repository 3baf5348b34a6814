#pragma once
// An area that hits what stands in it: once on entry, then every 1 / hit rate seconds until it
// leaves (the victim's own invulnerability decides which hits count). A victim with two colliders
// inside has two entries and is hit twice as often.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hero/characters/DamageSources.h"

namespace Game::Gameplay::Characters {
class IKillable;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Obstacles {

class HitArea : public engine::Behaviour {
public:
    struct Victim {
        engine::Ref<Characters::IKillable> Killable;
        engine::Ref<engine::Transform> KillableTransform;
        float HitDelay = 0;
        int Damage = 0;
        Characters::DamageSources DamageSource = Characters::DamageSources::World;
        engine::Ref<engine::Transform> Aggressor;

        // Counts down to the next hit and deals it.
        void Tick(float deltaTime);

        float _timer = 0;
    };

    int Damage() const { return _damage; }
    const std::vector<Victim>& Victims() const { return _victims; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    engine::Ref<Common::PrefabProperties> _prefabProperties;
    Characters::DamageSources _damageSource = Characters::DamageSources::World;
    float _hitRate = 2;
    std::vector<Victim> _victims;
    int _damage = 1;
};

}  // namespace Game::Gameplay::Obstacles
