#include "level_objects/platforms/BuiltTiles.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Gameplay::LevelMovement {

void DestroyChildren(engine::Transform& parent) {
    // Copied: destroying leaves the list as it is until the end of the frame, but stay safe.
    const std::vector<engine::Transform*> children = parent.children();
    for (engine::Transform* child : children)
        if (!child->gameObject().IsDestroying()) engine::Destroy(&child->gameObject());
}

engine::GameObject& CreateTile(engine::Transform& parent, std::string name, engine::Vec3 localPosition,
                               engine::render::Sprite* sprite) {
    engine::GameObject& tile = engine::GameObject::Create(std::move(name), parent.gameObject().scene());
    tile.SetLayer(parent.gameObject().layer());
    tile.transform().SetParent(&parent, false);
    tile.transform().SetLocalPosition(localPosition);
    auto& renderer = tile.AddComponent<engine::render::SpriteRenderer>();
    renderer.SetSprite(sprite);
    // Tiles are drawn on the sorting of their parent's own renderer, when the template gives one.
    if (const auto* style = parent.gameObject().GetComponent<engine::render::SpriteRenderer>()) {
        renderer.SetSortingLayerName(style->sortingLayerName());
        renderer.SetSortingOrder(style->sortingOrder());
    }
    return tile;
}

}  // namespace Game::Gameplay::LevelMovement
