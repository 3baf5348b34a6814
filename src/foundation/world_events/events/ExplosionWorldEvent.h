#pragma once
#include "engine/core/Math.h"
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::WorldEvents::Events {

// An explosion went off at Position (the gameplay camera shakes).
struct ExplosionWorldEvent : IWorldEvent {
    explicit ExplosionWorldEvent(engine::Vec3 position) : Position(position) {}
    engine::Vec3 Position;
};

}  // namespace Game::Gameplay::WorldEvents::Events
