#pragma once
// Ease curves on a progress t meant for 0..1 (not clamped). The InOut curves switch halves with a
// strict test: t = 0.5 already takes the second half.

namespace QTools::Modules::Utils {

class Easing {
public:
    static float Linear(float t);
    static float InQuad(float t);
    static float OutQuad(float t);
    static float InOutQuad(float t);
    static float InCubic(float t);
    static float OutCubic(float t);
    static float InOutCubic(float t);
    static float InQuart(float t);
    static float OutQuart(float t);
    static float InOutQuart(float t);
    static float InQuint(float t);
    static float OutQuint(float t);
    static float InOutQuint(float t);
};

}  // namespace QTools::Modules::Utils
