/*
 * Stores tiles in a hash map of 16x16 chunks and keeps the used count, the bounds and a version
 * number in step with them. Edits run through SetTile, which places the tile, raises the change
 * event and then lets the tile refresh the cells it affects; RefreshTile copies the tile's answers
 * into the cell, where drawing and collision read them. Loading replays the saved records through
 * SetTile, so counts and bounds are rebuilt rather than stored.
 */
#include "engine/render/Tilemap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Grid.h"

namespace engine::render {
namespace {

// Rounds towards minus infinity, where plain division rounds towards zero. With d = 16, -1 and -16
// give -1 and -17 gives -2, so cells left of or below zero get chunks of their own instead of
// sharing chunk 0.
int FloorDiv(int v, int d) { return v >= 0 ? v / d : -((-v + d - 1) / d); }

}  // namespace

WOODHEW_TYPE(Tilemap, "Engine.Tilemaps.Tilemap") {}

Tilemap::~Tilemap() = default;

// The version moves before the event is raised, so a listener that reads it already sees the new
// number.
void Tilemap::Changed() {
    ++version_;
    tilemapChanged.Invoke(*this);
}

// Packs three 21-bit parts into one key. Keys stay distinct while the chunk x, chunk y and z lie
// within -1048576 to 1048575; the mask keeps the sign bits of negative values out of the
// neighbouring parts.
uint64_t Tilemap::Key(int cx, int cy, int z) {
    auto part = [](int v) { return static_cast<uint64_t>(static_cast<uint32_t>(v) & 0x1FFFFFu); };
    return (part(cx) << 42) | (part(cy) << 21) | part(z);
}

// Without create, a missing chunk gives null; a cell that is returned may still be empty, so
// callers test its tile too. Cell (-1, 17) lies in chunk (-1, 1) at column 15, row 1, which is
// index 31.
Tilemap::Cell* Tilemap::CellAt(Vec3Int c, bool create) {
    int cx = FloorDiv(c.x, kChunk), cy = FloorDiv(c.y, kChunk);
    uint64_t key = Key(cx, cy, c.z);
    auto it = chunks_.find(key);
    if (it == chunks_.end()) {
        if (!create) return nullptr;
        auto chunk = std::make_unique<Chunk>();
        chunk->x = cx;
        chunk->y = cy;
        chunk->z = c.z;
        it = chunks_.emplace(key, std::move(chunk)).first;
    }
    return &it->second->cells[static_cast<size_t>((c.y - cy * kChunk) * kChunk + (c.x - cx * kChunk))];
}

// The cast is sound because create is false, so the lookup adds no chunk.
const Tilemap::Cell* Tilemap::FindCell(Vec3Int c) const { return const_cast<Tilemap*>(this)->CellAt(c, false); }

TileBase* Tilemap::GetTile(Vec3Int c) const {
    const Cell* cell = FindCell(c);
    return cell ? cell->tile.get() : nullptr;
}

// Bounds only widen here. From origin (0, 0, 0) and size (1, 1, 1), adding (-2, 3, 0) gives origin
// (-2, 0, 0) and size (3, 4, 1).
void Tilemap::Grow(Vec3Int c) {
    if (size_.x == 0 || size_.y == 0 || size_.z == 0) {
        origin_ = c;
        size_ = {1, 1, 1};
        return;
    }
    Vec3Int mn{std::min(origin_.x, c.x), std::min(origin_.y, c.y), std::min(origin_.z, c.z)};
    Vec3Int mx{std::max(origin_.x + size_.x, c.x + 1), std::max(origin_.y + size_.y, c.y + 1),
               std::max(origin_.z + size_.z, c.z + 1)};
    origin_ = mn;
    size_ = mx - mn;
}

void Tilemap::SetTile(Vec3Int c, TileBase* tile) {
    // Clearing a cell must not create a chunk just to leave it empty.
    Cell* cell = CellAt(c, tile != nullptr);
    if (!cell) return;
    TileBase* old = cell->tile.get();
    if (old == tile) return;
    int cx = FloorDiv(c.x, kChunk), cy = FloorDiv(c.y, kChunk);
    Chunk& chunk = *chunks_[Key(cx, cy, c.z)];
    // Replacing one tile by another changes neither the counts nor the bounds.
    if (!old && tile) {
        ++chunk.used;
        ++usedCount_;
        Grow(c);
    } else if (old && !tile) {
        --chunk.used;
        --usedCount_;
    }
    *cell = Cell{};
    // The cell was just reset, so colour, flags and animation of the previous tile do not carry
    // over.
    cell->tile.Reset(tile);
    cell->used = tile != nullptr;
    Changed();
    // The tile is asked only once it is in place, because its refresh looks at the map as it now
    // stands.
    if (tile) {
        tile->RefreshTile(c, *this);
        tile->StartUp(c, *this, nullptr);
    }
    // The old tile refreshes last, so cells that depended on it see it gone.
    if (old) old->RefreshTile(c, *this);
    // An emptied chunk goes (the cell pointer is not used after this).
    if (chunk.used == 0) chunks_.erase(Key(cx, cy, c.z));
}

// Stops at the shorter list; a null tile clears its cell.
void Tilemap::SetTiles(const std::vector<Vec3Int>& cells, const std::vector<TileBase*>& tiles) {
    for (size_t i = 0; i < cells.size() && i < tiles.size(); ++i) SetTile(cells[i], tiles[i]);
}

// Raises one change for the whole map and does not call the removed tiles.
void Tilemap::ClearAllTiles() {
    chunks_.clear();
    usedCount_ = 0;
    origin_ = {};
    size_ = {};
    Changed();
}

std::vector<Vec3Int> Tilemap::UsedCells() const {
    std::vector<Vec3Int> out;
    out.reserve(static_cast<size_t>(usedCount_));
    for (auto& [key, chunk] : chunks_)
        for (int i = 0; i < kChunk * kChunk; ++i)
            if (chunk->cells[static_cast<size_t>(i)].tile)
                out.push_back({chunk->x * kChunk + i % kChunk, chunk->y * kChunk + i / kChunk, chunk->z});
    // The hash map has no useful order, so sorting makes the result repeatable.
    std::sort(out.begin(), out.end(), [](Vec3Int a, Vec3Int b) {
        if (a.z != b.z) return a.z < b.z;
        if (a.y != b.y) return a.y < b.y;
        return a.x < b.x;
    });
    return out;
}

Sprite* Tilemap::GetSprite(Vec3Int c) const {
    const Cell* cell = FindCell(c);
    return cell && cell->tile ? cell->sprite : nullptr;
}

Color Tilemap::GetColor(Vec3Int c) const {
    const Cell* cell = FindCell(c);
    return cell && cell->tile ? cell->color : Color::White();
}

// Needs no change event: the colour does not affect shapes and is read from the cell when drawing.
void Tilemap::SetColor(Vec3Int c, Color color) {
    Cell* cell = CellAt(c, false);
    if (!cell || !cell->tile || (cell->flags & LockColor)) return;
    cell->color = color;
}

uint32_t Tilemap::GetTileFlags(Vec3Int c) const {
    const Cell* cell = FindCell(c);
    return cell && cell->tile ? cell->flags : TileFlagsNone;
}

void Tilemap::SetTileFlags(Vec3Int c, uint32_t flags) {
    if (Cell* cell = CellAt(c, false); cell && cell->tile) cell->flags = flags;
}

void Tilemap::RemoveTileFlags(Vec3Int c, uint32_t flags) {
    if (Cell* cell = CellAt(c, false); cell && cell->tile) cell->flags &= ~flags;
}

// Scans for the inclusive minimum and maximum, then adds one because size counts cells: x from 2
// to 4 gives a width of 3.
void Tilemap::CompressBounds() {
    bool any = false;
    Vec3Int mn, mx;
    for (auto& [key, chunk] : chunks_)
        for (int i = 0; i < kChunk * kChunk; ++i) {
            if (!chunk->cells[static_cast<size_t>(i)].tile) continue;
            Vec3Int c{chunk->x * kChunk + i % kChunk, chunk->y * kChunk + i / kChunk, chunk->z};
            if (!any) {
                mn = mx = c;
                any = true;
            }
            mn = {std::min(mn.x, c.x), std::min(mn.y, c.y), std::min(mn.z, c.z)};
            mx = {std::max(mx.x, c.x), std::max(mx.y, c.y), std::max(mx.z, c.z)};
        }
    origin_ = any ? mn : Vec3Int{};
    size_ = any ? mx - mn + Vec3Int{1, 1, 1} : Vec3Int{};
}

Vec3 Tilemap::cellSize() const {
    if (auto* g = gameObject().GetComponentInParent<Grid>(true)) return g->cellSize();
    return {1, 1, 0};
}

Vec3 Tilemap::GetCellCenterLocal(Vec3Int c) const {
    Vec3 s = cellSize();
    return {(c.x + tileAnchor_.x) * s.x, (c.y + tileAnchor_.y) * s.y, c.z * s.z};
}

Vec3 Tilemap::CellToWorld(Vec3Int c) const {
    Vec3 s = cellSize();
    return transform().TransformPoint({c.x * s.x, c.y * s.y, c.z * s.z});
}

Vec3 Tilemap::GetCellCenterWorld(Vec3Int c) const { return transform().TransformPoint(GetCellCenterLocal(c)); }

Vec3Int Tilemap::WorldToCell(Vec3 w) const {
    Vec3 l = transform().InverseTransformPoint(w);
    Vec3 s = cellSize();
    // Floor puts -0.2 in cell -1, where a cast alone would give 0. A size of zero, as z has
    // without a Grid, maps to cell 0 instead of dividing by zero.
    auto cell = [](float v, float size) { return size > 0 ? static_cast<int>(std::floor(v / size)) : 0; };
    return {cell(l.x, s.x), cell(l.y, s.y), s.z > 0 ? cell(l.z, s.z) : 0};
}

void Tilemap::RefreshTile(Vec3Int c) {
    Cell* cell = CellAt(c, false);
    if (!cell || !cell->tile) return;
    TileData data;
    cell->tile->GetTileData(c, *this, data);
    cell->sprite = data.sprite;
    cell->tileColor = data.color;
    cell->colliderType = data.colliderType;
    // Overwrites flags set through SetTileFlags, while the cell's own colour is kept.
    cell->flags = data.flags;
    TileAnimationData anim;
    if (cell->tile->GetTileAnimationData(c, *this, anim) && !anim.animatedSprites.empty()) {
        cell->frames = std::move(anim.animatedSprites);
        cell->speed = anim.animationSpeed;
        cell->startTime = anim.animationStartTime;
    } else {
        cell->frames.clear();
    }
    Changed();
}

void Tilemap::RefreshAllTiles() {
    // UsedCells returns a copy, so tiles may change the map during the loop.
    for (Vec3Int c : UsedCells()) RefreshTile(c);
}

void Tilemap::CellRecord::Fields(FieldVisitor& v) {
    v.Field("position", position);
    v.Field("tile", tile);
}

void Tilemap::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v.Field("color", color_);
    v.Field("tileAnchor", tileAnchor_);
    // The records are rebuilt from the live cells before the visit. They carry position and tile
    // only, so colours and flags set on single cells are not part of the data.
    records_.clear();
    for (Vec3Int c : UsedCells()) records_.push_back({c, Ref<TileBase>(GetTile(c))});
    v.Field("cells", records_);
}

void Tilemap::OnAfterDeserialize() {
    // Starting from an empty map keeps counts and bounds right; if a position occurs twice, the
    // later record wins.
    ClearAllTiles();
    for (auto& r : records_) SetTile(r.position, r.tile.get());
    records_.clear();
}

}  // namespace engine::render
