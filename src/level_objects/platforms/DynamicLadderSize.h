#pragma once
// A ladder "height" units tall: its trigger and its tiled sprite grow up from the object's cell.
// The height is read every frame, in play too.

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
namespace render {
class SpriteRenderer;
}
}  // namespace engine
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::LevelMovement {

class DynamicLadderSize : public engine::Behaviour {
public:
    static constexpr float kDefaultHeight = 16;

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<engine::BoxCollider2D> _collider;
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    float _lastHeight = 0;
    // The text last read (none: no key), so a bad one is warned about once, not every frame.
    std::optional<std::string> _lastText;
    bool _read = false;
};

}  // namespace Game::Gameplay::LevelMovement
