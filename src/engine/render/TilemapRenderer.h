#pragma once
// Draws the tile map on the same object: only the cells inside the camera's view (plus one cell
// of margin for sprites that overhang their cell), tinted by map, cell and tile colours, animated
// cells by game time.

#include "engine/render/Renderer.h"

namespace engine::render {

class Tilemap;

class TilemapRenderer final : public Renderer {
public:
    Bounds bounds() const override;
    void Draw(DrawContext& context) override;
    bool DrawsManyQuads() const override { return true; }
    // Cells drawn by the last Draw (for tests and statistics).
    int lastDrawnCells() const { return lastDrawnCells_; }

private:
    int lastDrawnCells_ = 0;
};

}  // namespace engine::render
