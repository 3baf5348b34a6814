#pragma once
// A noise shake with a timer: while time is left the noise runs at the gains times the power,
// otherwise it is still. Shared by the gameplay and the fight-arena cameras.

#include "engine/core/Ref.h"

namespace engine::vcam {
class CameraNoise;
}

namespace Game::Cameras {

struct CameraShake {
    // Replaces a running shake.
    void Start(float duration, float power) {
        timer = duration;
        powerScale = power;
    }
    // Sets the noise's gains for this frame, then counts down.
    void Apply(engine::vcam::CameraNoise* noise, float amplitudeGain, float frequencyGain, float deltaTime);

    float timer = 0;
    float powerScale = 1;
};

}  // namespace Game::Cameras
