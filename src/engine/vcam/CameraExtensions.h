#pragma once
// Extensions on a virtual camera's object: a framing offset and a noise shake.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine::vcam {

// Shifts the camera's framing by an offset in world units.
class CameraOffset : public Behaviour {
public:
    Vec3 offset;
    void Fields(FieldVisitor& v) override;
};

// Shakes the view: a smooth pseudo-random wobble of at most amplitude x amplitudeGain on each axis,
// at frequency x frequencyGain cycles per second. Gains of 0 stop it.
class CameraNoise : public Behaviour {
public:
    float amplitudeGain = 1;
    float frequencyGain = 1;
    Vec2 amplitude{0.3f, 0.3f};  // the profile: world units at gain 1
    float frequency = 8;         // cycles per second at gain 1
    int seed = 1;

    void Fields(FieldVisitor& v) override;
    // The offset at this moment; advances the noise's own clock by deltaTime x frequency.
    Vec2 Sample(float deltaTime);
    // The largest offset the current gains can give on each axis.
    Vec2 Bound() const { return {std::abs(amplitude.x * amplitudeGain), std::abs(amplitude.y * amplitudeGain)}; }

private:
    double phase_ = 0;
};

}  // namespace engine::vcam
