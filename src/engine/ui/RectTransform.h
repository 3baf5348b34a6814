#pragma once
// A UI rectangle: a transform whose position and size follow its parent's rectangle through
// anchors (fractions of the parent's rect), a pivot (fraction of its own rect), an anchored
// position (pivot relative to the anchor reference point) and a size delta (size minus the
// anchors' span). The local position is derived and kept in step; moving the transform directly
// (a transform tween) is adopted as a new anchored position.

#include <typeinfo>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine::ui {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;

// The UI components on a rect's object, registered by each when it wakes and removed when it is
// destroyed, so that the canvas passes find them without searching the object's components.
struct UIParts {
    std::vector<Graphic*> graphics;
    std::vector<CanvasGroup*> groups;
    Canvas* canvas = nullptr;
    Mask* mask = nullptr;
    LayoutGroup* layout = nullptr;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
};

class RectTransform final : public Transform {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left = 0, Right = 1, Top = 2, Bottom = 3 };

    // Layout values.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 anchoredPosition() const;
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    // Corners relative to the anchors (left-bottom and right-top offsets).
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Sets the size on one axis whatever the anchors span.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Places the rect inset from one edge of its parent, anchored to that edge.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Queries.
    // The rect in local space (its origin at the pivot).
    Rect rect() const { return rect_; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 out[4]) const;
    // The axis-aligned box around the world corners (screen pixels under a screen-space canvas).
    Rect WorldRect() const;
    // Whether a world (screen) point falls inside the rect.
    bool ContainsWorldPoint(Vec2 p) const;
    RectTransform* parentRect() const;
    // The transform as a rect, or null (a cheap exact-type test, no cast search).
    static RectTransform* Of(Transform* t) {
        return t && typeid(*t) == typeid(RectTransform) ? static_cast<RectTransform*>(t) : nullptr;
    }
    UIParts& parts() { return parts_; }
    const UIParts& parts() const { return parts_; }

    void Fields(FieldVisitor& v) override;
    void OnAfterDeserialize() override { Apply(); }

    // Recomputes the rect and the local position from the parent's rect; children follow when
    // this rect's size changed.
    void Apply();

protected:
    void OnParentChanged() override;

private:
    void Recompute(bool keepWorld);
    Vec2 ComputeAnchorRef() const;
    void Write(Vec2 anchoredPosition);

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100, 100};
    Rect rect_{-50, -50, 100, 100};
    Vec2 anchorRef_;
    Vec2 written_{kUnset, kUnset};  // the local position this rect last wrote
    UIParts parts_;
    static constexpr float kUnset = 3.4e38f;
};

// Makes sure a UI object's transform is a RectTransform and returns it.
RectTransform& RequireRect(GameObject& go);

}  // namespace engine::ui
