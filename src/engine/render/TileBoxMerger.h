#pragma once
// Merges filled cells into few axis-aligned boxes for colliders: rows are scanned from the
// bottom, each free run of filled cells is taken as wide as it goes, then grown upwards while the
// whole run is filled on the next row. Boxes never overlap and cover exactly the filled cells.

#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

class TileBoxMerger {
public:
    // Boxes in cells: x, y of the lower-left cell, width and height.
    static std::vector<RectInt> Merge(const std::vector<Vec2Int>& filledCells);
};

}  // namespace engine::render
