#pragma once
// Fired by the hero when its downward dash lands (or has struck more than one target), after the
// dash's own damage.

#include "engine/core/Math.h"
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::WorldEvents::Events {

class WoodhewGroundDashHit : public IWorldEvent {
public:
    WoodhewGroundDashHit() = default;
    explicit WoodhewGroundDashHit(engine::Vec2 position) : _position(position) {}

    engine::Vec2 Position() const { return _position; }
    void SetPosition(engine::Vec2 position) { _position = position; }

private:
    engine::Vec2 _position;
};

}  // namespace Game::Gameplay::WorldEvents::Events
