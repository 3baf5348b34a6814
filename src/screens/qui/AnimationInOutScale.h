#pragma once
// A scale between the rest scale and `HiddenScale`.

#include "screens/qui/BaseAnimationInOut.h"

namespace QUI {

class AnimationInOutScale : public BaseAnimationInOut {
public:
    engine::Vec3 HiddenScale;

    void Fields(engine::FieldVisitor& v) {
        BaseAnimationInOut::Fields(v);
        v.Field("HiddenScale", HiddenScale);
    }
};

}  // namespace QUI
