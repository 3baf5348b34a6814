/*
 * Writes the noise gains first and takes the frame's time off afterwards, so the frame that uses
 * up the timer still shakes.
 */
#include "flow/cameras/CameraShake.h"

#include "engine/vcam/CameraExtensions.h"

namespace Game::Cameras {

void CameraShake::Apply(engine::vcam::CameraNoise* noise, float amplitudeGain, float frequencyGain, float deltaTime) {
    if (timer > 0) {
        if (noise) {
            noise->amplitudeGain = amplitudeGain * powerScale;
            noise->frequencyGain = frequencyGain * powerScale;
        }
        // Runs down without a noise too.
        timer -= deltaTime;
    } else if (noise) {
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
    }
}

}  // namespace Game::Cameras
