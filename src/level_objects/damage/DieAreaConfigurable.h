#pragma once
// A kill box sized by its keys; its overlay shows only in the level editor, where edits of the keys
// show at once.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Obstacles {

class DieAreaConfigurable : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    void Apply();

    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<engine::GameObject> _overlay;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
};

}  // namespace Game::Gameplay::Obstacles
