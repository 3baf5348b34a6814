#pragma once
// A box sized by its keys that hits whatever enters it once per entry. WaterDamage is the same box
// taking one heart of water damage.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "hero/characters/DamageSources.h"

namespace engine {
class BoxCollider2D;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Obstacles {

class HitAreaConfigurable : public engine::Behaviour {
public:
    // Design time: declares "size_x", "size_y", "offset_x" and "offset_y", each only if absent.
    void PopulateProperties();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

protected:
    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    Characters::DamageSources _damageSource = Characters::DamageSources::World;
    int _damage = 1;
};

class WaterDamage : public HitAreaConfigurable {
public:
    WaterDamage() { _damageSource = Characters::DamageSources::Water; }
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Game::Gameplay::Obstacles
