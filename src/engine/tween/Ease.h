#pragma once
// Ease curves: Evaluate(ease, t) maps progress t in [0, 1] to an eased value (0 at 0, 1 at 1;
// elastic and back overshoot in between). The formulas are listed in docs/engine.md.

namespace engine::tween {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

float Evaluate(Ease ease, float t);

}  // namespace engine::tween
