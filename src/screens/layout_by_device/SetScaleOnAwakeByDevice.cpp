/*
 * Compares the running device with the chosen one in Awake and sets the scale on a match, logging
 * the object's name before and after.
 */
#include "screens/layout_by_device/SetScaleOnAwakeByDevice.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Game::UI {

WOODHEW_TYPE(SetScaleOnAwakeByDevice, "Game.UI.SetScaleOnAwakeByDevice") {}

void SetScaleOnAwakeByDevice::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_userDevice", _userDevice);
    v.Field("_scale", _scale);
}

void SetScaleOnAwakeByDevice::Awake() {
    const std::string& name = gameObject().name();
    engine::Log::Info(name + " SetScaleOnAwakeByDevice Awake Start");
    // On other devices the object keeps the scale it already has.
    if (GameEngine::Device == _userDevice) transform().SetLocalScale(_scale);
    engine::Log::Info(name + " SetScaleOnAwakeByDevice Awake End");
}

}  // namespace Game::UI
