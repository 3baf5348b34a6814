/*
 * Turns the solid cells of the tile map on the same object into boxes for physics. Awake
 * subscribes to the map's change event, each change marks the shape as changed, and BuildShapes
 * reads the chunks afresh.
 */
#include "engine/render/TilemapCollider2D.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/ShapeBuilder.h"
#include "engine/render/TileBoxMerger.h"
#include "engine/render/Tilemap.h"

namespace engine::render {

WOODHEW_TYPE(TilemapCollider2D, "Engine.Tilemaps.TilemapCollider2D") {}

void TilemapCollider2D::Awake() {
    tilemap_.Reset(GetComponent<Tilemap>());
    if (tilemap_) tilemap_->tilemapChanged += {this, [this](Tilemap&) { ShapeChanged(); }};
    ShapeChanged();
}

void TilemapCollider2D::OnDestroy() {
    // Unsubscribes while the reference still leads to the map; the next line drops it.
    if (tilemap_) tilemap_->tilemapChanged -= {this, [](Tilemap&) {}};
    tilemap_.Reset();
    Collider2D::OnDestroy();
}

std::string TilemapCollider2D::BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const {
    boxCount_ = 0;
    const Tilemap* map = tilemap_.get();
    if (!map) return "";
    std::vector<Vec2Int> solid;
    // The cell's z is not used, so tiles at every depth collide in one plane.
    for (const auto& [key, chunk] : map->chunks())
        for (int i = 0; i < Tilemap::kChunk * Tilemap::kChunk; ++i) {
            const Tilemap::Cell& c = chunk->cells[static_cast<size_t>(i)];
            if (c.used && c.colliderType != TileColliderType::None)
                solid.push_back({chunk->x * Tilemap::kChunk + i % Tilemap::kChunk, chunk->y * Tilemap::kChunk + i / Tilemap::kChunk});
        }
    Vec3 cs = map->cellSize();
    for (const RectInt& b : TileBoxMerger::Merge(solid)) {
        // A box at x = 2 with width 3 and cell size 1 has its centre at 3.5, plus the offset.
        Vec2 center{(b.x + b.width * 0.5f) * cs.x + offset().x, (b.y + b.height * 0.5f) * cs.y + offset().y};
        std::string why = physics::AddMappedBox(out, toBody, center, {b.width * cs.x, b.height * cs.y});
        // A failure ends the build, and boxCount_ then holds the boxes added before it.
        if (!why.empty()) return why;
        ++boxCount_;
    }
    return "";
}

}  // namespace engine::render
