/*
 * Keeps a shared list of enabled canvases, picks the roots out of it in draw order, and sizes a
 * root to the screen. Awake stores the canvas in its rect's parts, where the walks up the parents
 * look for it, while OnEnable and OnDisable maintain the list. FitToScreen takes the scale from an
 * enabled CanvasScaler beside it, or else keeps the canvas's own.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(Canvas, "Engine.UI.Canvas") {}
WOODHEW_ENUM(RenderMode, "Engine.UI.RenderMode",
             {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});

namespace {
uint32_t nextCanvasOrder = 0;
}

void Canvas::SetScaleFactor(float s) {
    // Zero, negative and non-finite values leave the old scale in place, since FitToScreen divides
    // by it.
    if (s > 0 && math::IsFinite(s)) scaleFactor_ = s;
}

namespace {
Canvas* CanvasOn(Transform* t) {
    RectTransform* r = RectTransform::Of(t);
    Canvas* c = r ? r->parts().canvas : nullptr;
    return c && c->isActiveAndEnabled() ? c : nullptr;
}
}  // namespace

bool Canvas::isRootCanvas() const {
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (CanvasOn(t)) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    Canvas* root = this;
    // Doesn't stop at the first hit: the last one found is the topmost enabled canvas.
    for (Transform* t = transform().parent(); t; t = t->parent())
        if (Canvas* c = CanvasOn(t)) root = c;
    return root;
}

RectTransform& Canvas::rectTransform() const { return RequireRect(gameObject()); }

std::vector<Canvas*> Canvas::RootCanvases() {
    std::vector<Canvas*> roots;
    for (Canvas* c : all_)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->creationOrder_ < b->creationOrder_;
    });
    return roots;
}

void Canvas::FitToScreen(int width, int height) {
    auto* scaler = GetComponent<CanvasScaler>();
    float s = scaler && scaler->enabled() ? scaler->ComputeScale(width, height) : scaleFactor_;
    if (!(s > 0) || !math::IsFinite(s)) s = 1;
    // Overwrites the canvas's own scale, so the last computed one stays in use if the scaler is
    // disabled.
    scaleFactor_ = s;
    RectTransform& rt = rectTransform();
    if (rt.localScale() != Vec3{s, s, 1}) rt.SetLocalScale({s, s, 1});
    if (rt.localRotation() != Quaternion::Identity()) rt.SetLocalRotation(Quaternion::Identity());
    rt.SetPivot({0.5f, 0.5f});
    // A 1920x1080 screen at scale 2 gives 960x540 units.
    rt.SetSizeDelta({static_cast<float>(width) / s, static_cast<float>(height) / s});
    if (rt.parentRect()) rt.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    Vec3 centre{width * 0.5f, height * 0.5f, rt.position().z};
    Vec3 p = rt.position();
    // The tolerance avoids moving the canvas again for mere rounding differences; z is kept.
    if (std::abs(p.x - centre.x) > 1e-4f || std::abs(p.y - centre.y) > 1e-4f) rt.SetPosition(centre);
}

void Canvas::Awake() {
    RequireRect(gameObject()).parts().canvas = this;
    creationOrder_ = nextCanvasOrder++;
}

void Canvas::OnDestroy() {
    std::erase(all_, this);
    // Another canvas on the same object may have taken the slot since, so it is cleared only if it
    // still holds this one.
    if (RectTransform* r = RectTransform::Of(&transform()); r && r->parts().canvas == this) r->parts().canvas = nullptr;
}

void Canvas::OnEnable() {
    if (std::find(all_.begin(), all_.end(), this) == all_.end()) all_.push_back(this);
}

void Canvas::OnDisable() { std::erase(all_, this); }

void Canvas::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("renderMode", renderMode_);
    v.Field("sortingOrder", sortingOrder_);
    v.Field("overrideSorting", overrideSorting_);
    v.Field("scaleFactor", scaleFactor_);
    v.Field("referencePixelsPerUnit", referencePixelsPerUnit_);
}

}  // namespace engine::ui
