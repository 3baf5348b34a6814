/*
 * Converts between cell indices and world points by scaling with the cell size in the grid's local
 * space.
 */
#include "engine/render/Grid.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace engine::render {

WOODHEW_TYPE(Grid, "Engine.Tilemaps.Grid") {}

void Grid::Fields(FieldVisitor& v) {
    Component::Fields(v);
    v.Field("cellSize", cellSize_);
}

Vec3 Grid::CellToWorld(Vec3Int c) const {
    return transform().TransformPoint({c.x * cellSize_.x, c.y * cellSize_.y, c.z * cellSize_.z});
}

Vec3Int Grid::WorldToCell(Vec3 w) const {
    Vec3 l = transform().InverseTransformPoint(w);
    // Floor keeps cells even across zero: -0.2 with size 1 gives -1, not 0. A size of zero or less
    // gives cell 0.
    auto cell = [](float v, float size) { return size > 0 ? static_cast<int>(std::floor(v / size)) : 0; };
    return {cell(l.x, cellSize_.x), cell(l.y, cellSize_.y), cellSize_.z > 0 ? cell(l.z, cellSize_.z) : 0};
}

}  // namespace engine::render
