#pragma once
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::WorldEvents::Events {

// True when the pause opens, false when it closes.
struct GamePausedEvent : IWorldEvent {
    explicit GamePausedEvent(bool paused) : Paused(paused) {}
    bool Paused;
};

}  // namespace Game::Gameplay::WorldEvents::Events
