#pragma once

namespace Game::Gameplay::WorldEvents {

// The marker of every event on the world-event bus.
class IWorldEvent {
public:
    virtual ~IWorldEvent() = default;
};

class IWorldEventListener {
public:
    virtual ~IWorldEventListener() = default;
    virtual void ProcessEvent(IWorldEvent& worldEvent) = 0;
};

}  // namespace Game::Gameplay::WorldEvents
