#pragma once
// A one-way collider box sized by its keys, with an outline shown only in the editor.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}  // namespace engine
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::LevelMovement {

class OneWayColliderConfigurableSize : public engine::Behaviour {
public:
    void UpdateSizes();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<engine::GameObject> _overlay;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
};

}  // namespace Game::Gameplay::LevelMovement
