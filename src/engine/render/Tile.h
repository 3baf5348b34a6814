#pragma once
// The plain tile: one sprite, a colour and a collider type.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileBase.h"

namespace engine::render {

class Tile : public TileBase {
public:
    Ref<Sprite> sprite;
    Color color = Color::White();
    TileColliderType colliderType = TileColliderType::Sprite;

    void GetTileData(Vec3Int position, const Tilemap& tilemap, TileData& data) const override;
    void Fields(FieldVisitor& v) override;
};

// Frames shown in turn; every cell of the tile runs in step from its start time.
class AnimatedTile : public TileBase {
public:
    std::vector<Ref<Sprite>> animatedSprites;
    float minSpeed = 1;
    float maxSpeed = 1;
    float animationStartTime = 0;
    TileColliderType colliderType = TileColliderType::None;

    void GetTileData(Vec3Int position, const Tilemap& tilemap, TileData& data) const override;
    bool GetTileAnimationData(Vec3Int position, const Tilemap& tilemap, TileAnimationData& data) const override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine::render
