#pragma once
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::WorldEvents::Events {

// Asks the gameplay camera for a shake of Duration seconds at PowerScale (a running one is replaced).
struct ShakeCameraRequest : IWorldEvent {
    ShakeCameraRequest(float duration, float powerScale) : Duration(duration), PowerScale(powerScale) {}
    float Duration = 0;
    float PowerScale = 1;
};

}  // namespace Game::Gameplay::WorldEvents::Events
