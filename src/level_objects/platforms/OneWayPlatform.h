#pragma once
// A one-way floor of any width: "platform_width" tiles of the chosen skin, left tile, middle tiles in
// turn, right tile, with a collider as wide. Built when it starts; in the editor, again whenever
// the width or skin changes.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {
class BoxCollider2D;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::LevelMovement {

class OneWayPlatform : public engine::Behaviour {
public:
    struct SkinInfo {
        engine::Ref<engine::render::Sprite> LeftTile;
        engine::Ref<engine::render::Sprite> RightTile;
        std::vector<engine::Ref<engine::render::Sprite>> MiddleTiles;
        void Fields(engine::FieldVisitor& v);
    };

    static constexpr int32_t kMaxWidth = 512;

    // Declares "platform_width" and "skin_index" (one option per skin) on the bag.
    void PopulateProperties();
    void Setup();

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<engine::BoxCollider2D> _boxCollider;
    std::vector<SkinInfo> _skins;
    int32_t _lastWidth = -1;
    int32_t _lastSkinSelected = -1;
};

}  // namespace Game::Gameplay::LevelMovement
