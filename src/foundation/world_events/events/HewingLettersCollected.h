#pragma once
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::WorldEvents::Events {

// The sixth letter of the level was collected.
struct HewingLettersCollected : IWorldEvent {};

}  // namespace Game::Gameplay::WorldEvents::Events
