#pragma once
// A tile map: tiles by cell (x, y, z), each cell with its own colour and flags, the map's colour,
// and bounds that grow as cells are set (CompressBounds shrinks them to the cells in use).
// Cells are stored in 16x16 chunks so that large maps stay cheap to draw and to change.
// Where a cell's sprite sits: the cell's corner plus the tile anchor (0.5, 0.5) times the cell
// size, through the map's transform; the cell size comes from the Grid above the map (else 1).

#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/TileBase.h"

namespace engine::render {

struct BoundsInt {
    Vec3Int position;  // minimum cell
    Vec3Int size;
    constexpr bool operator==(const BoundsInt&) const = default;
    Vec3Int max() const { return position + size; }  // exclusive
    bool Contains(Vec3Int c) const {
        return c.x >= position.x && c.y >= position.y && c.z >= position.z && c.x < position.x + size.x &&
               c.y < position.y + size.y && c.z < position.z + size.z;
    }
};

class Tilemap final : public Component {
public:
    static constexpr int kChunk = 16;

    struct Cell {
        Ref<TileBase> tile;
        bool used = false;  // holds a tile (read without touching the tile)
        Color color = Color::White();
        uint32_t flags = LockColor;
        // What the tile answered, refreshed when the cell or its neighbours change.
        Sprite* sprite = nullptr;
        Color tileColor = Color::White();
        TileColliderType colliderType = TileColliderType::None;
        std::vector<Sprite*> frames;  // animated cells
        float speed = 0;
        float startTime = 0;
    };
    struct Chunk {
        int x, y, z;  // chunk coordinates
        int used = 0;
        std::array<Cell, kChunk * kChunk> cells;
    };

    ~Tilemap() override;

    // Cells.
    void SetTile(Vec3Int cell, TileBase* tile);
    void SetTiles(const std::vector<Vec3Int>& cells, const std::vector<TileBase*>& tiles);
    TileBase* GetTile(Vec3Int cell) const;
    bool HasTile(Vec3Int cell) const { return GetTile(cell) != nullptr; }
    void ClearAllTiles();
    int GetUsedTilesCount() const { return usedCount_; }
    // Every used cell, z then y then x ascending.
    std::vector<Vec3Int> UsedCells() const;
    const Cell* FindCell(Vec3Int cell) const;

    // Looks of a cell and of the map.
    Sprite* GetSprite(Vec3Int cell) const;
    Color GetColor(Vec3Int cell) const;
    // Ignored while the cell's flags lock its colour (tiles set LockColor by default).
    void SetColor(Vec3Int cell, Color color);
    uint32_t GetTileFlags(Vec3Int cell) const;
    void SetTileFlags(Vec3Int cell, uint32_t flags);
    void RemoveTileFlags(Vec3Int cell, uint32_t flags);
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Vec3 tileAnchor() const { return tileAnchor_; }
    void SetTileAnchor(Vec3 a) { tileAnchor_ = a; }

    // Bounds.
    BoundsInt cellBounds() const { return {origin_, size_}; }
    Vec3Int origin() const { return origin_; }
    Vec3Int size() const { return size_; }
    void CompressBounds();

    // Placement.
    Vec3 cellSize() const;
    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3 GetCellCenterWorld(Vec3Int cell) const;
    Vec3 GetCellCenterLocal(Vec3Int cell) const;
    Vec3Int WorldToCell(Vec3 world) const;

    // Asks the tile again what the cell shows (tiles call this for the cells they affect).
    void RefreshTile(Vec3Int cell);
    void RefreshAllTiles();

    // Grows on every change; the event is raised with it (the tile map collider rebuilds).
    uint64_t version() const { return version_; }
    Event<Tilemap&> tilemapChanged;
    const std::unordered_map<uint64_t, std::unique_ptr<Chunk>>& chunks() const { return chunks_; }

    // Designer data: the painted cells as a list of {position, tile}.
    struct CellRecord {
        Vec3Int position;
        Ref<TileBase> tile;
        void Fields(FieldVisitor& v);
    };
    void Fields(FieldVisitor& v) override;
    void OnAfterDeserialize() override;

private:
    static uint64_t Key(int cx, int cy, int z);
    void Changed();
    Cell* CellAt(Vec3Int cell, bool create);
    void Grow(Vec3Int cell);

    std::unordered_map<uint64_t, std::unique_ptr<Chunk>> chunks_;
    Color color_ = Color::White();
    Vec3 tileAnchor_{0.5f, 0.5f, 0};
    Vec3Int origin_;
    Vec3Int size_;
    int usedCount_ = 0;
    uint64_t version_ = 0;
    std::vector<CellRecord> records_;
};

}  // namespace engine::render
