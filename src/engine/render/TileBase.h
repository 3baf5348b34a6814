#pragma once
// A tile asset: answers what a tile map shows at a cell. Tiles are data assets (shared by
// reference, labelled "Tile" in content) and may look at the map around the cell (rule tiles).

#include <cstdint>
#include <vector>

#include "engine/core/DataAsset.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace engine::render {

class Sprite;
class Tilemap;

enum class TileColliderType { None = 0, Sprite = 1, Grid = 2 };

// Per-cell flags: a locked colour ignores Tilemap::SetColor for that cell.
enum TileFlags : uint32_t { TileFlagsNone = 0, LockColor = 1, LockTransform = 2, LockAll = 3 };

struct TileData {
    Sprite* sprite = nullptr;
    Color color = Color::White();
    uint32_t flags = LockColor;
    TileColliderType colliderType = TileColliderType::Sprite;
};

struct TileAnimationData {
    std::vector<Sprite*> animatedSprites;
    float animationSpeed = 1;       // frames per second
    float animationStartTime = 0;   // seconds of game time at which frame 0 shows
};

class TileBase : public DataAsset {
public:
    virtual void GetTileData(Vec3Int position, const Tilemap& tilemap, TileData& data) const {}
    // True (and data filled) for an animated cell.
    virtual bool GetTileAnimationData(Vec3Int position, const Tilemap& tilemap, TileAnimationData& data) const {
        return false;
    }
    // Runs when the tile is placed; false when it failed.
    virtual bool StartUp(Vec3Int position, Tilemap& tilemap, GameObject* instance) { return true; }
    // Which cells to refresh when this tile changes at position (rule tiles add the neighbours).
    virtual void RefreshTile(Vec3Int position, Tilemap& tilemap) const;
};

}  // namespace engine::render
