#pragma once
// A tile that picks its sprite by its eight neighbours: the first rule whose every neighbour
// condition holds gives the sprite, else the default sprite. Neighbours are listed top-left, top,
// top-right, left, right, bottom-left, bottom, bottom-right; each is Any, This (the same tile
// asset) or NotThis.

#include <array>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileBase.h"

namespace engine::render {

class RuleTile : public TileBase {
public:
    enum class Neighbor { Any = 0, This = 1, NotThis = 2 };
    struct Rule {
        std::vector<Neighbor> neighbors;  // up to 8, missing ones are Any
        Ref<Sprite> sprite;
        TileColliderType colliderType = TileColliderType::Sprite;
        void Fields(FieldVisitor& v);
    };
    static constexpr std::array<Vec3Int, 8> kOffsets{
        Vec3Int{-1, 1, 0}, Vec3Int{0, 1, 0}, Vec3Int{1, 1, 0}, Vec3Int{-1, 0, 0},
        Vec3Int{1, 0, 0},  Vec3Int{-1, -1, 0}, Vec3Int{0, -1, 0}, Vec3Int{1, -1, 0}};

    Ref<Sprite> defaultSprite;
    TileColliderType defaultColliderType = TileColliderType::Sprite;
    std::vector<Rule> rules;

    // The rule that applies at position, or null.
    const Rule* Match(Vec3Int position, const Tilemap& tilemap) const;

    void GetTileData(Vec3Int position, const Tilemap& tilemap, TileData& data) const override;
    void RefreshTile(Vec3Int position, Tilemap& tilemap) const override;
    void Fields(FieldVisitor& v) override;
};

}  // namespace engine::render
