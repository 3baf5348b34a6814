/*
 * Chooses a tile's sprite and collider from the cells around it. GetTileData asks Match for the
 * first fitting rule and falls back to the defaults, while RefreshTile spreads a change to the
 * neighbours whose own choice may depend on it. Nothing is cached here: each query reads the
 * tilemap again.
 */
#include "engine/render/RuleTile.h"

#include "engine/core/Fields.h"
#include "engine/render/Tilemap.h"

namespace engine::render {

WOODHEW_ENUM(RuleTile::Neighbor, "Engine.Tilemaps.RuleTile.Neighbor", {{"Any", 0}, {"This", 1}, {"NotThis", 2}});
WOODHEW_TYPE(RuleTile, "Engine.Tilemaps.RuleTile") {}

void RuleTile::Rule::Fields(FieldVisitor& v) {
    v.Field("neighbors", neighbors);
    v.Field("sprite", sprite);
    v.Field("colliderType", colliderType);
}

const RuleTile::Rule* RuleTile::Match(Vec3Int position, const Tilemap& tilemap) const {
    // Order matters: a rule with no neighbour conditions fits everywhere, so rules listed after it
    // are never reached. Entries beyond the eighth are ignored.
    for (const Rule& rule : rules) {
        bool ok = true;
        for (size_t i = 0; i < rule.neighbors.size() && i < kOffsets.size() && ok; ++i) {
            if (rule.neighbors[i] == Neighbor::Any) continue;
            // Compares asset pointers, so a different RuleTile asset with equal rules counts as
            // NotThis.
            bool same = tilemap.GetTile(position + kOffsets[i]) == this;
            // For NotThis beside another tile, both sides are false and the condition holds;
            // beside this same tile, false meets true and the rule fails.
            ok = (rule.neighbors[i] == Neighbor::This) == same;
        }
        if (ok) return &rule;
    }
    return nullptr;
}

void RuleTile::GetTileData(Vec3Int position, const Tilemap& tilemap, TileData& data) const {
    if (const Rule* r = Match(position, tilemap)) {
        data.sprite = r->sprite.get();
        data.colliderType = r->colliderType;
    } else {
        data.sprite = defaultSprite.get();
        data.colliderType = defaultColliderType;
    }
}

void RuleTile::RefreshTile(Vec3Int position, Tilemap& tilemap) const {
    tilemap.RefreshTile(position);
    // Neighbours using this asset may now match another rule, so they are refreshed too. The call
    // goes to the tilemap for each cell, not to this method again.
    for (Vec3Int o : kOffsets)
        if (tilemap.GetTile(position + o) == this) tilemap.RefreshTile(position + o);
}

void RuleTile::Fields(FieldVisitor& v) {
    TileBase::Fields(v);
    v.Field("defaultSprite", defaultSprite);
    v.Field("defaultColliderType", defaultColliderType);
    v.Field("rules", rules);
}

}  // namespace engine::render
