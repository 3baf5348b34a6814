#pragma once
// The pieces shared by the parts that build their look from tiles: destroying what the last build
// made, and making one sprite tile.

#include <string>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Transform;
namespace render {
class Sprite;
}
}  // namespace engine

namespace Game::Gameplay::LevelMovement {

// Every child of parent goes at the end of the frame (so old and new tiles meet for one frame).
void DestroyChildren(engine::Transform& parent);
// A child object named name at local position with a sprite renderer showing sprite, sorted like
// the parent's own sprite renderer when it has one.
engine::GameObject& CreateTile(engine::Transform& parent, std::string name, engine::Vec3 localPosition,
                               engine::render::Sprite* sprite);

}  // namespace Game::Gameplay::LevelMovement
