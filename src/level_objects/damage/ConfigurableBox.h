#pragma once
// The box of the configurable areas: "size_x", "size_y", "offset_x" and "offset_y" from the
// object's property bag (1, 1, 0, 0 when missing) applied to its box collider.

#include "engine/core/Math.h"

namespace engine {
class BoxCollider2D;
class GameObject;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Obstacles {

struct ConfigurableBox {
    engine::Vec2 size{1, 1};
    engine::Vec2 offset;

    // A wrong-typed value warns, naming the object, its position and the key, and reads the default.
    static ConfigurableBox Read(const Common::PrefabProperties* properties, const engine::GameObject& owner);
    void ApplyTo(engine::BoxCollider2D* collider) const;
    // Declares the four keys on a template (design time), each only if absent.
    static void Declare(Common::PrefabProperties* properties);
    // The editing outline: a filled box at the object plus the offset.
    void DrawGizmo(engine::Vec3 position) const;
};

}  // namespace Game::Gameplay::Obstacles
