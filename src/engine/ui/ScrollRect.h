#pragma once
// A scroll view: its content rect moves inside the viewport by dragging and by the wheel, kept
// within the viewport's edges (clamped; elastic views are clamped too), with optional scroll
// bars that show and set the normalized position (0..1 on each axis, 0 = left / bottom).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIEvent.h"

namespace engine::ui {

class RectTransform;
class Scrollbar;

class ScrollRect : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler, public IScrollHandler {
public:
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* r) { content_.Reset(r); }
    // The viewport, or this object's rect.
    RectTransform& viewport() const;
    void SetViewport(RectTransform* r) { viewport_.Reset(r); }
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Elastic;
    float scrollSensitivity = 1;
    Scrollbar* horizontalScrollbar() const { return horizontalScrollbar_.get(); }
    void SetHorizontalScrollbar(Scrollbar* s);
    Scrollbar* verticalScrollbar() const { return verticalScrollbar_.get(); }
    void SetVerticalScrollbar(Scrollbar* s);

    Vec2 normalizedPosition() const { return {Normalized(0), Normalized(1)}; }
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition() const { return Normalized(0); }
    void SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }
    float verticalNormalizedPosition() const { return Normalized(1); }
    void SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }

    UIEvent<Vec2> onValueChanged;

    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;
    void OnScroll(PointerEventData& e) override;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    // Content and viewport on one axis, in the viewport's space.
    void Extents(int axis, float& contentMin, float& contentMax, float& viewMin, float& viewMax) const;
    float Normalized(int axis) const;
    void SetNormalized(int axis, float value);
    void MoveContent(Vec2 anchoredPosition);
    void Clamp();
    void Sync();
    void Listen(Scrollbar* s, int axis);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    Vec2 dragStartPointer_;
    Vec2 dragStartContent_;
    bool dragging_ = false;
    Vec2 lastNormalized_{-1, -1};
};

}  // namespace engine::ui
