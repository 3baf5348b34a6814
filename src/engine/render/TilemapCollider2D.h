#pragma once
// The collider of a tile map on the same object: every cell whose tile has a collider type other
// than None is solid, and the filled cells are merged into as few boxes as possible (see
// TileBoxMerger). It rebuilds whenever the map changes, before the next physics query or step.

#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Tilemap.h"

namespace engine::render {

class TilemapCollider2D final : public Collider2D {
public:
    // Boxes of the last build, in cells (for tests and debug views).
    size_t boxCount() const { return boxCount_; }

    void Awake() override;
    void OnDestroy() override;

protected:
    std::string BuildShapes(const physics::Affine2& toBody, physics::ShapeList& out) const override;

private:
    Ref<Tilemap> tilemap_;
    mutable size_t boxCount_ = 0;
};

}  // namespace engine::render
