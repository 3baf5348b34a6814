#pragma once
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::WorldEvents::Events {

// A fight begins: a player entered a fight area or a boss's enemy wave started.
struct EnteredDangerZone : IWorldEvent {};

}  // namespace Game::Gameplay::WorldEvents::Events
