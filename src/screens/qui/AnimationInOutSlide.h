#pragma once
// A slide between the rest position and the rest position plus `HiddenElementOffset`.

#include "screens/qui/BaseAnimationInOut.h"

namespace QUI {

class AnimationInOutSlide : public BaseAnimationInOut {
public:
    engine::Vec2 HiddenElementOffset;

    void Fields(engine::FieldVisitor& v) {
        BaseAnimationInOut::Fields(v);
        v.Field("HiddenElementOffset", HiddenElementOffset);
    }
};

}  // namespace QUI
