/*
 * Keeps the list of enabled cameras and converts between world, viewport and screen points.
 * Cameras join the list in OnEnable and leave it in OnDisable or the destructor; main and
 * allCameras read it. The conversions rest on pixelRect, which fits the viewport to the target,
 * and on WorldViewRect, which derives the visible world from the orthographic size and the aspect.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"

namespace engine::render {
namespace {
std::vector<Camera*>& Registry() {
    static std::vector<Camera*> all;
    return all;
}
uint32_t nextOrder = 0;
}  // namespace

WOODHEW_TYPE(Camera, "Engine.Rendering.Camera") {}
WOODHEW_ENUM(CameraClearFlags, "Engine.Rendering.CameraClearFlags", {{"SolidColor", 0}, {"Nothing", 1}});

// Covers a camera destroyed while still enabled, which would otherwise leave a dangling pointer in
// the registry.
Camera::~Camera() { Unregister(); }

void Camera::SetOrthographicSize(float size) {
    // Zero, negative, infinite and NaN sizes are ignored and the old one stays; ViewFor divides by
    // this value.
    if (std::isfinite(size) && size > 0) orthographicSize_ = size;
}

void Camera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("orthographicSize", orthographicSize_);
    v.Field("backgroundColor", backgroundColor_);
    v.Field("clearFlags", clearFlags_);
    v.Field("cullingMask", cullingMask_);
    v.Field("depth", depth_);
    v.Field("rect", rect_);
    v.Field("targetTexture", targetTexture_);
}

void Camera::OnEnable() {
    if (registered_) return;
    registered_ = true;
    // Each enabling takes a new number, so a camera switched off and on again draws after others
    // of equal depth.
    order_ = nextOrder++;
    Registry().push_back(this);
}

void Camera::OnDisable() { Unregister(); }

void Camera::Unregister() {
    if (!registered_) return;
    registered_ = false;
    auto& all = Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Camera* Camera::main() {
    // The registry is in order of enabling, so among several tagged cameras the one enabled first
    // wins.
    for (Camera* c : Registry())
        if (c->gameObject().CompareTag("MainCamera")) return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    // Sorting a copy keeps the registry in the order main relies on, and lets callers enable or
    // disable cameras while walking the result.
    std::vector<Camera*> out = Registry();
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        bool at = a->targetTexture() != nullptr, bt = b->targetTexture() != nullptr;
        if (at != bt) return at;
        if (a->depth_ != b->depth_) return a->depth_ < b->depth_;
        return a->order_ < b->order_;
    });
    return out;
}

Vec2Int Camera::targetSize() const {
    if (RenderTexture* t = targetTexture()) return {t->width(), t->height()};
    return {Screen::width(), Screen::height()};
}

Rect Camera::pixelRect() const {
    Vec2Int t = targetSize();
    float x0 = std::clamp(rect_.x, 0.0f, 1.0f), y0 = std::clamp(rect_.y, 0.0f, 1.0f);
    float x1 = std::clamp(rect_.x + rect_.width, 0.0f, 1.0f), y1 = std::clamp(rect_.y + rect_.height, 0.0f, 1.0f);
    // Rounding the edges rather than the size makes neighbouring viewports meet: on 101 pixels,
    // two halves share the edge at 51 and are 51 and 50 wide.
    float px0 = std::round(x0 * t.x), py0 = std::round(y0 * t.y);
    float px1 = std::round(x1 * t.x), py1 = std::round(y1 * t.y);
    return {px0, py0, std::max(0.0f, px1 - px0), std::max(0.0f, py1 - py0)};
}

int Camera::pixelWidth() const { return static_cast<int>(pixelRect().width); }
int Camera::pixelHeight() const { return static_cast<int>(pixelRect().height); }

float Camera::aspect() const {
    Rect p = pixelRect();
    // A viewport without height has no ratio, so 1 stands in and the division by zero is avoided.
    return p.height > 0 ? p.width / p.height : 1.0f;
}

Vec2 Camera::ViewCenter() const {
    Vec2 c = transform().position().xy();
    // With a snap of 0.25, a centre at 1.1 moves to 1.0.
    if (pixelSnap_ > 0) c = {std::round(c.x / pixelSnap_) * pixelSnap_, std::round(c.y / pixelSnap_) * pixelSnap_};
    return c;
}

Rect Camera::WorldViewRect() const {
    Vec2 c = ViewCenter();
    // The orthographic size is half the visible height: size 5 with aspect 2 shows 20 by 10 units.
    float h = orthographicSize_, w = orthographicSize_ * aspect();
    return {c.x - w, c.y - h, 2 * w, 2 * h};
}

View Camera::ViewFor(int pixelWidth, int pixelHeight) const {
    View v;
    Vec2 c = ViewCenter();
    // A height of at least 1 keeps the scale above zero, which the division for halfW needs.
    float h = static_cast<float>(std::max(1, pixelHeight)), w = static_cast<float>(std::max(0, pixelWidth));
    // Pixels per world unit: 720 pixels at size 5 give 72.
    v.scale = h / (2 * orthographicSize_);
    v.offsetX = w / 2 - c.x * v.scale;
    v.offsetY = h / 2 + c.y * v.scale;
    // The width follows the pixel size passed in, not aspect(), so the view fits a target of
    // another shape.
    float halfW = w / 2 / v.scale, halfH = orthographicSize_;
    v.world = {c.x - halfW, c.y - halfH, 2 * halfW, 2 * halfH};
    return v;
}

Vec3 Camera::ViewportToWorldPoint(Vec3 p) const {
    Rect r = WorldViewRect();
    return {r.x + p.x * r.width, r.y + p.y * r.height, transform().position().z + p.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Rect r = WorldViewRect();
    return {(w.x - r.x) / r.width, (w.y - r.y) / r.height, w.z - transform().position().z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 s) const {
    Rect p = pixelRect();
    // An empty viewport gives 0 on that axis instead of dividing by zero.
    return {p.width > 0 ? (s.x - p.x) / p.width : 0, p.height > 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vec3 Camera::ViewportToScreenPoint(Vec3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }
Vec3 Camera::WorldToScreenPoint(Vec3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

}  // namespace engine::render
