#pragma once
#include "foundation/world_events/IWorldEvent.h"

namespace Game {

// Fired when the second player leaves from the pause menu.
struct SecondPlayerDisconnected : Gameplay::WorldEvents::IWorldEvent {};

}  // namespace Game
