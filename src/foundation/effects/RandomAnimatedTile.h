#pragma once
// A tile that picks one of several animations by its cell, (x + y) modulo their count, so a row
// of cells alternates between them; every cell runs in step from time 0.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/TileBase.h"

namespace Game::Graphics {

class RandomAnimatedTile : public engine::render::TileBase {
public:
    struct Animations {
        std::vector<engine::Ref<engine::render::Sprite>> Frames;
        void Fields(engine::FieldVisitor& v);
    };

    // The animation of a cell: the remainder keeps the sign of x + y, then it is clamped, so cells
    // with a negative sum mostly take animation 0. -1 without animations.
    int AnimationIndex(engine::Vec3Int position) const;

    void GetTileData(engine::Vec3Int position, const engine::render::Tilemap& tilemap,
                     engine::render::TileData& data) const override;
    bool GetTileAnimationData(engine::Vec3Int position, const engine::render::Tilemap& tilemap,
                              engine::render::TileAnimationData& data) const override;
    void Fields(engine::FieldVisitor& v) override;

private:
    const std::vector<engine::Ref<engine::render::Sprite>>* FramesAt(engine::Vec3Int position) const;

    std::vector<Animations> _animations;
    float _speed = 14;
    engine::render::TileColliderType _tileColliderType = engine::render::TileColliderType::None;
};

}  // namespace Game::Graphics
