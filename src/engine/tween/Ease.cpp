/*
 * Computes easing curves from clamped progress and registers the names of the curves. Evaluate is
 * one switch; the power and bounce families share helpers, and the in-bounce forms are mirrored
 * from the out-bounce curve.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine::tween {

// The numbers follow the order of the enum in Ease.h, so inserting a curve in the middle there
// shifts the later values and needs the same change here.
WOODHEW_ENUM(Ease, "Engine.Tweening.Ease",
             {{"Linear", 0},     {"InSine", 1},     {"OutSine", 2},      {"InOutSine", 3},   {"InQuad", 4},
              {"OutQuad", 5},    {"InOutQuad", 6},  {"InCubic", 7},      {"OutCubic", 8},    {"InOutCubic", 9},
              {"InQuart", 10},   {"OutQuart", 11},  {"InOutQuart", 12},  {"InQuint", 13},    {"OutQuint", 14},
              {"InOutQuint", 15}, {"InExpo", 16},   {"OutExpo", 17},     {"InOutExpo", 18},  {"InCirc", 19},
              {"OutCirc", 20},   {"InOutCirc", 21}, {"InElastic", 22},   {"OutElastic", 23}, {"InOutElastic", 24},
              {"InBack", 25},    {"OutBack", 26},   {"InOutBack", 27},   {"InBounce", 28},   {"OutBounce", 29},
              {"InOutBounce", 30}});

namespace {

// Sets how far the back curves overshoot: with this value OutBack peaks at about 1.1, near t =
// 0.58.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;
// Sine periods for the elastic curves. Since t is multiplied by 10, one swing takes 0.3 of the
// duration; the in-out form multiplies by 20 and takes 0.225.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// Four parabolas that each meet the value 1 where they join, with low points at 0.75, 0.9375 and
// 0.984375 after the first rise. For t = 0.5 the second applies: t becomes about -0.0455, and the
// result is 0.765625.
float OutBounce(float t) {
    const float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Both halves give 0.5 at the middle for every positive p. With p = 2, t = 0.25 gives 0.125 and t
// = 0.75 gives 0.875.
float InOutPow(float t, float p) {
    return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Keeps the square roots of the circular curves from going negative when t lies outside 0 to
    // 1.
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::InOutQuad: return InOutPow(t, 2);
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0f - std::pow(1.0f - t, 3.0f);
        case Ease::InOutCubic: return InOutPow(t, 3);
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0f - std::pow(1.0f - t, 4.0f);
        case Ease::InOutQuart: return InOutPow(t, 4);
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0f - std::pow(1.0f - t, 5.0f);
        case Ease::InOutQuint: return InOutPow(t, 5);
        // The power alone would give about 0.001 at t = 0, so the end is set exactly; OutExpo does
        // the same at t = 1.
        case Ease::InExpo: return t == 0 ? 0.0f : std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo: return t == 1 ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc: return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc: return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic:
            // The damped sine misses an exact end: at t = 0 it would give about -0.0005.
            if (t == 0 || t == 1) return t;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * kElastic);
        case Ease::OutElastic:
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * kElastic) + 1.0f;
        case Ease::InOutElastic:
            if (t == 0 || t == 1) return t;
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) / 2.0f + 1.0f;
        case Ease::InBack: return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5f ? (std::pow(2.0f * t, 2.0f) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut)) / 2.0f
                            : (std::pow(2.0f * t - 2.0f, 2.0f) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) + 2.0f) / 2.0f;
        // Runs the out curve backwards and upside down.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            // Each half plays a full bounce at double speed and half height. For t = 0.25 the
            // helper gets 0.5, and the result is (1 - 0.765625) / 2, about 0.117.
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enum, which then acts as Linear.
    return t;
}

}  // namespace engine::tween
