#pragma once
// The fight arena's camera: holds the arena in view and shakes like the gameplay camera.

#include "engine/core/Ref.h"
#include "flow/cameras/CameraShake.h"
#include "flow/cameras/VirtualCameraBase.h"

namespace Game::Cameras {

class VirtualCameraFightArena : public VirtualCameraBase {
public:
    // Replaces a running shake.
    void Shake(float duration, float power) { _shake.Start(duration, power); }
    float ShakeTimeLeft() const { return _shake.timer; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    float _amplitudeGain = 1;
    float _frequencyGain = 1;
    engine::Ref<engine::vcam::CameraNoise> _noise;
    CameraShake _shake;
};

}  // namespace Game::Cameras
