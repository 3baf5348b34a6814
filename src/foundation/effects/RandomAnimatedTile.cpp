/*
 * Supplies a tilemap with a still sprite, a collider type and an animation for each cell. Both
 * queries go through FramesAt, which turns the cell into an animation index and then into its
 * frames, so the still picture and the animation of a cell come from the same list.
 */
#include "foundation/effects/RandomAnimatedTile.h"

#include <algorithm>

#include "engine/core/Fields.h"

namespace Game::Graphics {

WOODHEW_TYPE(RandomAnimatedTile, "Game.Graphics.RandomAnimatedTile") {}

void RandomAnimatedTile::Animations::Fields(engine::FieldVisitor& v) { v.Field("Frames", Frames); }

void RandomAnimatedTile::Fields(engine::FieldVisitor& v) {
    v.Field("_animations", _animations);
    v.Field("_speed", _speed);
    v.Field("_tileColliderType", _tileColliderType);
}

int RandomAnimatedTile::AnimationIndex(engine::Vec3Int position) const {
    const int count = static_cast<int>(_animations.size());
    if (count == 0) return -1;
    // With 3 animations, cell (4, 1) gives 5 % 3 = 2, while (-1, -1) gives -2, which the clamp
    // raises to 0.
    return std::clamp((position.x + position.y) % count, 0, count - 1);
}

const std::vector<engine::Ref<engine::render::Sprite>>* RandomAnimatedTile::FramesAt(engine::Vec3Int position) const {
    const int index = AnimationIndex(position);
    if (index < 0) return nullptr;
    const auto& frames = _animations[static_cast<size_t>(index)].Frames;
    // An animation without frames is reported like a missing one, so callers that get a list may
    // use its last element.
    return frames.empty() ? nullptr : &frames;
}

void RandomAnimatedTile::GetTileData(engine::Vec3Int position, const engine::render::Tilemap&,
                                     engine::render::TileData& data) const {
    const auto* frames = FramesAt(position);
    // Without frames the data is left as the caller passed it.
    if (!frames) return;
    data.sprite = frames->back().get();
    data.colliderType = _tileColliderType;
}

bool RandomAnimatedTile::GetTileAnimationData(engine::Vec3Int position, const engine::render::Tilemap&,
                                              engine::render::TileAnimationData& data) const {
    const auto* frames = FramesAt(position);
    if (!frames) return false;
    // Cleared first, so sprites already in the caller's list do not mix with this cell's.
    data.animatedSprites.clear();
    for (const auto& sprite : *frames) data.animatedSprites.push_back(sprite.get());
    data.animationSpeed = _speed;
    data.animationStartTime = 0;
    return true;
}

}  // namespace Game::Graphics
