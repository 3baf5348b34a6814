#pragma once
// The hero's actions look around with overlap circles on the default raycast layers; each action
// class keeps one buffer of 32 colliders, shared by both heroes, and sees no more than that.

#include <span>

#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"

namespace Game::Gameplay::Characters::Woodhew {

inline std::span<engine::Collider2D*> OverlapActionCircle(engine::Vec2 center, float radius,
                                                          engine::Physics2D::ColliderBuffer& buffer) {
    const int count =
        engine::Physics2D::OverlapCircle(center, radius, buffer, {engine::Physics2D::DefaultRaycastLayers});
    return std::span<engine::Collider2D*>(buffer.data(), static_cast<size_t>(count));
}

}  // namespace Game::Gameplay::Characters::Woodhew
