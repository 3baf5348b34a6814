#pragma once
// Sets its object's local scale to a designer value on one kind of device, once, when created.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "flow/startup/GameEngine.h"

namespace Game::UI {

class SetScaleOnAwakeByDevice : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    GameEngine::UserDevice _userDevice = GameEngine::UserDevice::iPhone;
    engine::Vec3 _scale{1, 1, 1};
};

}  // namespace Game::UI
