/*
 * Polynomial ease curves of degree 1 to 5, each taking 0 to 0 and 1 to 1. The halves of each InOut
 * curve meet at 0.5.
 */
#include "foundation/utils/Easing.h"

namespace QTools::Modules::Utils {

float Easing::Linear(float t) { return t; }
float Easing::InQuad(float t) { return t * t; }
float Easing::OutQuad(float t) { return t * (2 - t); }
float Easing::InOutQuad(float t) { return t < 0.5f ? 2 * t * t : (4 - 2 * t) * t - 1; }
float Easing::InCubic(float t) { return t * t * t; }
float Easing::OutCubic(float t) {
    float u = t - 1;
    return u * u * u + 1;
}
// The second half equals 4(t - 1)^3 + 1: t = 0.75 gives 0.9375.
float Easing::InOutCubic(float t) { return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1; }
float Easing::InQuart(float t) { return t * t * t * t; }
float Easing::OutQuart(float t) {
    float u = t - 1;
    // Subtracted, unlike in the cubic and quintic curves, because an even power loses the minus
    // sign of u.
    return 1 - u * u * u * u;
}
float Easing::InOutQuart(float t) {
    float u = t - 1;
    return t < 0.5f ? 8 * t * t * t * t : 1 - 8 * u * u * u * u;
}
float Easing::InQuint(float t) { return t * t * t * t * t; }
float Easing::OutQuint(float t) {
    float u = t - 1;
    return u * u * u * u * u + 1;
}
float Easing::InOutQuint(float t) {
    float u = t - 1;
    return t < 0.5f ? 16 * t * t * t * t * t : 16 * u * u * u * u * u + 1;
}

}  // namespace QTools::Modules::Utils
