#pragma once
// Moves its UI rectangle to a designer position on one kind of device, once, when created.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "flow/startup/GameEngine.h"

namespace Game::UI {

class SetAnchoredPositionOnAwakeByDevice : public engine::Behaviour {
public:
    // Editor help: takes the rectangle's current anchored position as the one to set.
    void GetCurrent();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    GameEngine::UserDevice _userDevice = GameEngine::UserDevice::iPhone;
    engine::Vec2 _anchoredPosition;
};

}  // namespace Game::UI
