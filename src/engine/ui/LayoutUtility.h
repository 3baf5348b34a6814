#pragma once
// What layouts read from a rect: its layout group's sizes, else its graphics' preferred sizes,
// overridden by a LayoutElement beside it.

namespace engine::ui {

class RectTransform;

// A rect's minimum, preferred and flexible size on one axis (0 = x).
struct LayoutSizes {
    float min = 0, preferred = 0, flexible = 0;
};

class LayoutUtility {
public:
    static LayoutSizes Get(const RectTransform& rect, int axis);
    // Whether a LayoutElement takes the rect out of layouts.
    static bool Ignores(const RectTransform& rect);
};

}  // namespace engine::ui
