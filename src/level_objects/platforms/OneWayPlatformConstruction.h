#pragma once
// A scaffold: "floors" one-way floors "construction_width" tiles wide, "floor_height" rows apart
// from row "first_floor_start_y", between two columns with hand rails. Tiles go on three parents
// (behind, walkable, in front); each floor has its own one-way collider.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"

namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::LevelMovement {

class OneWayPlatformConstruction : public engine::Behaviour {
public:
    struct Skin {
        engine::Ref<engine::render::Sprite> PlatformLeft, PlatformMiddle, PlatformRight;
        engine::Ref<engine::render::Sprite> ColumnForeground, ColumnTopEndForeground, ColumnPlatformConnection;
        engine::Ref<engine::render::Sprite> ColumnBackground, ColumnTopEndBackground;
        engine::Ref<engine::render::Sprite> ColumnHandRailTopRight, ColumnHandRailTopLeft;
        engine::Ref<engine::render::Sprite> ColumnHandRailRight, ColumnHandRailLeft, HandRail;
        void Fields(engine::FieldVisitor& v);
    };

    static constexpr int32_t kMaxWidth = 512;
    static constexpr int32_t kMaxFloors = 64;
    static constexpr int32_t kMaxRows = 256;  // "floor_height" and "first_floor_start_y"
    // The walkable top of a floor tile.
    static constexpr engine::Vec2 kFloorColliderSize{0, 0.4353094f};  // x is the width
    static constexpr engine::Vec2 kFloorColliderOffset{0, 0.2823453f};

    void PopulateProperties();
    void Setup();
    void PlaceTile(engine::Transform& parent, engine::Vec2 localPosition, engine::render::Sprite* sprite);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    bool KeysChanged() const;

    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<engine::Transform> _backgroundTransform;
    engine::Ref<engine::Transform> _walkableTransform;
    engine::Ref<engine::Transform> _foregroundTransform;
    Skin _skin;
    int32_t _lastConstructionWidth = -1;
    int32_t _lastFloors = -1;
    int32_t _lastFloorHeight = -1;
    int32_t _lastFirstFloorStartY = -1;
};

}  // namespace Game::Gameplay::LevelMovement
