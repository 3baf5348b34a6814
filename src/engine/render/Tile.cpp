/*
 * Answers what a map shows at a cell, for a still tile and for one with frames. Neither looks at
 * the position or the map, so a tile gives the same answer in every cell.
 */
#include "engine/render/Tile.h"

#include "engine/core/Fields.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"

namespace engine::render {

WOODHEW_ENUM(TileColliderType, "Engine.Tilemaps.Tile.ColliderType", {{"None", 0}, {"Sprite", 1}, {"Grid", 2}});
WOODHEW_TYPE(Tile, "Engine.Tilemaps.Tile") {}
WOODHEW_TYPE(AnimatedTile, "Engine.Tilemaps.AnimatedTile") {}

// By default a change affects only the tile's own cell; tiles that depend on neighbours override
// this.
void TileBase::RefreshTile(Vec3Int position, Tilemap& tilemap) const { tilemap.RefreshTile(position); }

void Tile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
    data.sprite = sprite.get();
    data.color = color;
    data.colliderType = colliderType;
}

void Tile::Fields(FieldVisitor& v) {
    TileBase::Fields(v);
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("colliderType", colliderType);
}

void AnimatedTile::GetTileData(Vec3Int, const Tilemap&, TileData& data) const {
    // The first frame stands in as the still picture. Colour and flags stay as the caller set
    // them.
    data.sprite = animatedSprites.empty() ? nullptr : animatedSprites.front().get();
    data.colliderType = colliderType;
}

bool AnimatedTile::GetTileAnimationData(Vec3Int, const Tilemap&, TileAnimationData& data) const {
    // False without frames, leaving data untouched.
    if (animatedSprites.empty()) return false;
    // Cleared first, since the caller may pass a struct that still holds another tile's frames.
    data.animatedSprites.clear();
    for (auto& s : animatedSprites) data.animatedSprites.push_back(s.get());
    // Every cell in step: the middle of the designer's speed range.
    data.animationSpeed = (minSpeed + maxSpeed) / 2;
    data.animationStartTime = animationStartTime;
    return true;
}

void AnimatedTile::Fields(FieldVisitor& v) {
    TileBase::Fields(v);
    v.Field("animatedSprites", animatedSprites);
    v.Field("minSpeed", minSpeed);
    v.Field("maxSpeed", maxSpeed);
    v.Field("animationStartTime", animationStartTime);
    v.Field("colliderType", colliderType);
}

}  // namespace engine::render
