#pragma once
// The grid that tile maps below it share: the size of a cell in world units (1 by default).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::render {

class Grid final : public Component {
public:
    Vec3 cellSize() const { return cellSize_; }
    void SetCellSize(Vec3 s) { cellSize_ = s; }
    // Cell corners and cells of world points through the grid's own transform.
    Vec3 CellToWorld(Vec3Int cell) const;
    Vec3Int WorldToCell(Vec3 world) const;

    void Fields(FieldVisitor& v) override;

private:
    Vec3 cellSize_{1, 1, 0};
};

}  // namespace engine::render
