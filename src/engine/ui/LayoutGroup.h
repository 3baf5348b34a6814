#pragma once
// Places the active children of its rect in a row (horizontal) or a column (vertical) with
// padding, spacing and an alignment of the whole block in the rect; optionally sets their sizes
// (preferred size, and extra space shared when forced to expand). The layout pass runs every
// frame before drawing; children that ignore layout are left alone.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
    void Fields(FieldVisitor& v);
};

class LayoutGroup : public Behaviour {
public:
    RectOffset padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

    bool vertical() const { return vertical_; }
    // The sizes of the whole block on one axis (0 = x), from its children.
    float MinSize(int axis) const;
    float PreferredSize(int axis) const;
    // Positions (and sizes) the children now.
    void Arrange();

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

protected:
    explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    void Children(std::vector<RectTransform*>& out) const;
    float Total(int axis, bool preferred) const;

    bool vertical_;
};

class HorizontalLayoutGroup : public LayoutGroup {
public:
    HorizontalLayoutGroup() : LayoutGroup(false) {}
};

class VerticalLayoutGroup : public LayoutGroup {
public:
    VerticalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine::ui
