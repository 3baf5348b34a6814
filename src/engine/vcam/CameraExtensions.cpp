/*
 * Holds the serialised settings of the two camera extensions and computes the noise offset.
 * Sampling advances a private clock, so each call moves the shake on.
 */
#include "engine/vcam/CameraExtensions.h"

#include <cmath>

#include "engine/core/Fields.h"

namespace engine::vcam {

WOODHEW_TYPE(CameraOffset, "Engine.Cameras.CameraOffset") {}
WOODHEW_TYPE(CameraNoise, "Engine.Cameras.CameraNoise") {}

void CameraOffset::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("offset", offset);
}

void CameraNoise::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("amplitudeGain", amplitudeGain);
    v.Field("frequencyGain", frequencyGain);
    v.Field("amplitude", amplitude);
    v.Field("frequency", frequency);
    v.Field("seed", seed);
}

Vec2 CameraNoise::Sample(float dt) {
    // A single NaN would stay in the accumulated phase for good.
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    // Summing steps, rather than multiplying total time by frequency, keeps the wobble continuous
    // when the frequency changes.
    phase_ += static_cast<double>(dt) * frequency * frequencyGain;
    // Three incommensurate sines per axis, normalised so the sum stays within [-1, 1].
    auto wave = [&](double p, double salt) {
        double s = seed * 12.9898 + salt;
        return (std::sin(p * 2 * kPi + s) + 0.5 * std::sin(p * 2 * kPi * 2.17 + s * 1.3) +
                0.25 * std::sin(p * 2 * kPi * 4.31 + s * 1.7)) /
               1.75;
    };
    float gx = amplitude.x * amplitudeGain, gy = amplitude.y * amplitudeGain;
    // The different salt shifts the y wave so the axes do not move in step.
    return {static_cast<float>(wave(phase_, 0.0) * gx), static_cast<float>(wave(phase_, 3.7) * gy)};
}

}  // namespace engine::vcam
