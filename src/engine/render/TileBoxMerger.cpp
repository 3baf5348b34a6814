/*
 * Covers a set of cells with few boxes by marking them in a grid over their bounding box, then
 * taking boxes greedily in one scan.
 */
#include "engine/render/TileBoxMerger.h"

#include <algorithm>

namespace engine::render {

std::vector<RectInt> TileBoxMerger::Merge(const std::vector<Vec2Int>& cells) {
    std::vector<RectInt> boxes;
    if (cells.empty()) return boxes;
    int minX = cells[0].x, maxX = cells[0].x, minY = cells[0].y, maxY = cells[0].y;
    for (auto c : cells) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    // The grid spans the whole bounding box, so its memory follows the spread of the cells, not
    // their number.
    const int w = maxX - minX + 1, h = maxY - minY + 1;
    // 0 empty, 1 filled, 2 taken by a box.
    std::vector<unsigned char> grid(static_cast<size_t>(w) * h, 0);
    auto at = [&](int x, int y) -> unsigned char& { return grid[static_cast<size_t>(y) * w + x]; };
    // A cell listed twice just sets the same mark again.
    for (auto c : cells) at(c.x - minX, c.y - minY) = 1;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (at(x, y) != 1) continue;
            int runEnd = x;
            while (runEnd + 1 < w && at(runEnd + 1, y) == 1) ++runEnd;
            int top = y;
            auto rowFree = [&](int row) {
                for (int xx = x; xx <= runEnd; ++xx)
                    if (at(xx, row) != 1) return false;
                return true;
            };
            while (top + 1 < h && rowFree(top + 1)) ++top;
            for (int yy = y; yy <= top; ++yy)
                for (int xx = x; xx <= runEnd; ++xx) at(xx, yy) = 2;
            // Shifts back to map cells. For (0,0), (1,0), (0,1) the first box is 2 by 1, as row 1
            // is not full; (0,1) then gets its own.
            boxes.push_back({x + minX, y + minY, runEnd - x + 1, top - y + 1});
        }
    return boxes;
}

}  // namespace engine::render
