#pragma once
// A box of rising air "width" by "height" standing on the object's cell, with particles that rise
// through all of it. The hero feels it through the "Windzone" tag on the trigger.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
namespace render {
class ParticleSystem;
}
}  // namespace engine
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Common {

class WindZone : public engine::Behaviour {
public:
    // The bottom and top of the air, fixed when it starts.
    float LowestY = 0;
    float HighestY = 0;

    void SetupComponents();
    void PopulateProperties();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::render::ParticleSystem> _particleSystem;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    engine::Ref<PrefabProperties> _prefabProperties;
    float _width = 1;
    float _height = 2;
};

}  // namespace Game::Gameplay::Common
