#pragma once
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::WorldEvents::Events {

// The level-complete sequence has ended: the play state moves on to the results.
struct LevelCompleted : IWorldEvent {};

}  // namespace Game::Gameplay::WorldEvents::Events
