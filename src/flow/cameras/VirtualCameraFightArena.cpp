/*
 * Finds the noise component on the wrapped camera once in Awake, then runs the shake timer through
 * it on each update with the two gains from the fields.
 */
#include "flow/cameras/VirtualCameraFightArena.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/vcam/CameraExtensions.h"
#include "engine/vcam/VirtualCamera.h"

namespace Game::Cameras {

WOODHEW_TYPE(VirtualCameraFightArena, "Game.Cameras.VirtualCameraFightArena") {}

void VirtualCameraFightArena::Fields(engine::FieldVisitor& v) {
    VirtualCameraBase::Fields(v);
    v.Field("_amplitudeGain", _amplitudeGain);
    v.Field("_frequencyGain", _frequencyGain);
}

void VirtualCameraFightArena::Awake() {
    if (auto* camera = VirtualCamera()) _noise.Reset(camera->GetComponent<engine::vcam::CameraNoise>());
    // A timer of 0 sends Apply to its zeroing branch, so the camera wakes up still.
    _shake.timer = 0;
    _shake.Apply(_noise.get(), 0, 0, 0);
}

void VirtualCameraFightArena::Update() {
    _shake.Apply(_noise.get(), _amplitudeGain, _frequencyGain, engine::Time::DeltaTime());
}

}  // namespace Game::Cameras
