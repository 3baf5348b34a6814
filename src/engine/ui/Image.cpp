/*
 * Turns a sprite, or a plain colour when there is none, into coloured quads covering the rect.
 * Setters raise the dirty flag, and the next mesh() read in Graphic calls OnPopulateMesh, which
 * sets the texture and picks a shape routine from type_. The shape routines take their texture
 * coordinates from MapFor, while Sliced and preferredSize turn sprite pixels into rect units with
 * PixelsPerUnit. Radial is reached through Filled, which has already handled the empty and the
 * full case.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(Image, "Engine.UI.Image") {}
// The numbers in this table and the next are the enum values declared in the header, so the two
// must change together.
WOODHEW_ENUM(Image::Type, "Engine.UI.Image.Type", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
WOODHEW_ENUM(Image::FillMethod, "Engine.UI.Image.FillMethod",
             {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});

namespace {

// Sprite texture coordinates of a point given as fractions of the drawn rect.
struct UvMap {
    float u0 = 0, u1 = 1, vTop = 0, vBottom = 1;
    Rect r;
    // Rect y grows upwards while v grows downwards: with the default values the lower edge gives v
    // = 1 and the upper edge v = 0. A rect without width or height uses fraction 0 instead of
    // dividing by zero.
    Vec2 At(Vec2 p) const {
        float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
        float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
        return {u0 + (u1 - u0) * fx, vBottom + (vTop - vBottom) * fy};
    }
};

// Without a sprite the map keeps its defaults, the full 0 to 1 range.
UvMap MapFor(const render::Sprite* s, Rect r) {
    UvMap m;
    m.r = r;
    if (s) {
        m.u0 = s->u0();
        m.u1 = s->u1();
        m.vTop = s->v0();
        m.vBottom = s->v1();
    }
    return m;
}

// Where a ray from c at angle deg leaves the rect (c inside or on its edge).
Vec2 RayToEdge(Vec2 c, float deg, const Rect& r) {
    float a = deg * kDeg2Rad;
    float dx = std::cos(a), dy = std::sin(a);
    // Snapping matters for a centre on the edge: at 90 degrees from the left side, a rounding
    // error that made dx slightly negative would hit that side at t = 0 and collapse the ray.
    if (std::abs(dx) < 1e-6f) dx = 0;
    if (std::abs(dy) < 1e-6f) dy = 0;
    float t = 3.4e38f;
    // The nearest edge ahead wins. From (50, 50) in a 100 by 100 rect at 45 degrees both edges
    // give t = 70.7, so the ray ends at the corner (100, 100).
    if (dx > 0) t = std::min(t, (r.xMax() - c.x) / dx);
    if (dx < 0) t = std::min(t, (r.xMin() - c.x) / dx);
    if (dy > 0) t = std::min(t, (r.yMax() - c.y) / dy);
    if (dy < 0) t = std::min(t, (r.yMin() - c.y) / dy);
    if (t > 3e38f) t = 0;
    return {c.x + dx * t, c.y + dy * t};
}

}  // namespace

void SpriteBorder::Fields(FieldVisitor& v) {
    v.Field("left", left);
    v.Field("bottom", bottom);
    v.Field("right", right);
    v.Field("top", top);
}

void Image::SetSprite(render::Sprite* s) {
    if (sprite_.get() == s) return;
    sprite_.Reset(s);
    SetVerticesDirty();
}

void Image::SetOverrideSprite(render::Sprite* s) {
    if (overrideSprite_.get() == s) return;
    overrideSprite_.Reset(s);
    SetVerticesDirty();
}

void Image::SetType(Type t) {
    type_ = t;
    SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
    preserveAspect_ = on;
    SetVerticesDirty();
}
void Image::SetFillCenter(bool on) {
    fillCenter_ = on;
    SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod m) {
    fillMethod_ = m;
    SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
    // NaN and infinity become 0, which keeps the stored amount within 0 to 1 and lets the
    // comparison below work.
    amount = math::IsFinite(amount) ? math::Clamp01(amount) : 0.0f;
    if (amount == fillAmount_) return;
    fillAmount_ = amount;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool on) {
    fillClockwise_ = on;
    SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
    // Stored as given: straight fills start from the far end only for 1, and Radial clamps the
    // value to 0 to 3.
    fillOrigin_ = origin;
    SetVerticesDirty();
}
void Image::SetBorder(SpriteBorder b) {
    border_ = b;
    SetVerticesDirty();
}

render::Texture* Image::mainTexture() const {
    render::Sprite* s = activeSprite();
    return s ? s->texture() : nullptr;
}

float Image::PixelsPerUnit() const {
    render::Sprite* s = activeSprite();
    Canvas* c = canvas();
    float reference = c ? c->referencePixelsPerUnit() : 100.0f;
    // Sprite pixels per rect unit. A sprite of 200 pixels per unit on a canvas with reference 100
    // gives 2, so 64 pixels cover 32 units.
    return s && reference > 0 ? s->pixelsPerUnit() / reference : 1.0f;
}

Vec2 Image::preferredSize() const {
    render::Sprite* s = activeSprite();
    if (!s) return {0, 0};
    float ppu = PixelsPerUnit();
    return {s->rect().width / ppu, s->rect().height / ppu};
}

void Image::SetNativeSize() {
    if (!activeSprite()) return;
    Vec2 size = preferredSize();
    RectTransform& rt = rectTransform();
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    SetVerticesDirty();
}

void Image::OnPopulateMesh(UIMesh& mesh) {
    mesh.texture = mainTexture();
    Rect r = rectTransform().rect();
    switch (type_) {
        case Type::Sliced:
            // Sliced reads the sprite without a null check, so this test has to come first.
            if (activeSprite() && (border_.left > 0 || border_.right > 0 || border_.top > 0 || border_.bottom > 0)) {
                Sliced(mesh, r);
                return;
            }
            Simple(mesh, r);
            return;
        case Type::Filled:
            Filled(mesh, r);
            return;
        case Type::Simple:
        case Type::Tiled:  // tiles are drawn stretched; no screen of the game tiles
            Simple(mesh, r);
            return;
    }
}

void Image::Simple(UIMesh& mesh, Rect r) const {
    render::Sprite* s = activeSprite();
    if (preserveAspect_ && s && s->rect().height > 0 && r.height > 0) {
        float aspect = s->rect().width / s->rect().height;
        Vec2 pivot = rectTransform().pivot();
        // The rect is wider than the sprite: narrow it and share the spare width by the pivot. A
        // square sprite in a 200 by 100 rect gets w = 100, and pivot 0.5 moves it 50 to the right.
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        }
    }
    UvMap m = MapFor(s, r);
    mesh.AddRect(r, m.u0, m.vTop, m.u1, m.vBottom, color_);
}

void Image::Sliced(UIMesh& mesh, Rect r) const {
    render::Sprite* s = activeSprite();
    const Rect sr = s->rect();
    float ppu = PixelsPerUnit();
    float l = border_.left / ppu, rt = border_.right / ppu, b = border_.bottom / ppu, t = border_.top / ppu;
    // Borders wider than the rect shrink together so the corners still meet.
    if (l + rt > r.width && l + rt > 0) {
        // Borders of 30 and 30 in a width of 40 give k = 2/3, so each becomes 20.
        float k = r.width / (l + rt);
        l *= k;
        rt *= k;
    }
    if (b + t > r.height && b + t > 0) {
        float k = r.height / (b + t);
        b *= k;
        t *= k;
    }
    UvMap m = MapFor(s, r);
    const float xs[4] = {r.xMin(), r.xMin() + l, r.xMax() - rt, r.xMax()};
    const float ys[4] = {r.yMin(), r.yMin() + b, r.yMax() - t, r.yMax()};
    const float du = m.u1 - m.u0, dv = m.vTop - m.vBottom;
    // Texture cuts use the border in sprite pixels, unscaled by ppu or the shrinking above: a left
    // border of 10 on a 40 pixel sprite always cuts a quarter of the way across.
    const float us[4] = {m.u0, m.u0 + du * border_.left / sr.width, m.u1 - du * border_.right / sr.width, m.u1};
    const float vs[4] = {m.vBottom, m.vBottom + dv * border_.bottom / sr.height, m.vTop - dv * border_.top / sr.height,
                         m.vTop};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            if (x == 1 && y == 1 && !fillCenter_) continue;
            // A border of zero, or borders that fill the rect, leave empty cells that need no
            // quad.
            if (xs[x + 1] - xs[x] <= 0 || ys[y + 1] - ys[y] <= 0) continue;
            mesh.AddRect(Rect::MinMax(xs[x], ys[y], xs[x + 1], ys[y + 1]), us[x], vs[y + 1], us[x + 1], vs[y], color_);
        }
}

void Image::Filled(UIMesh& mesh, Rect r) const {
    // Nothing is added, so an empty fill draws no quads.
    if (fillAmount_ <= 0) return;
    UvMap m = MapFor(activeSprite(), r);
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect f = r;
        bool horizontal = fillMethod_ == FillMethod::Horizontal;
        bool fromEnd = fillOrigin_ == 1;
        if (horizontal) {
            // The sprite is cropped, not squeezed: a 200 wide rect filled to 0.25 from the right
            // becomes 50 wide at x = 150 and shows u fractions 0.75 to 1.
            f.width = r.width * fillAmount_;
            if (fromEnd) f.x = r.xMax() - f.width;
        } else {
            f.height = r.height * fillAmount_;
            if (fromEnd) f.y = r.yMax() - f.height;
        }
        Vec2 a = m.At({f.xMin(), f.yMin()}), b = m.At({f.xMax(), f.yMax()});
        mesh.AddRect(f, a.x, b.y, b.x, a.y, color_);
        return;
    }
    if (fillAmount_ >= 1) {
        mesh.AddRect(r, m.u0, m.vTop, m.u1, m.vBottom, color_);
        return;
    }
    Radial(mesh, r);
}

// A fan of triangles from the fill's centre to the rect's edge, through the corners it passes.
void Image::Radial(UIMesh& mesh, Rect r) const {
    // The origin indexes the four-entry tables below, so it must stay within 0 to 3.
    const int o = std::clamp(fillOrigin_, 0, 3);
    Vec2 c;
    float start = 0, sweep = 360;
    // Angles are in degrees and grow counter-clockwise from the right, so a clockwise fill counts
    // down.
    const float dir = fillClockwise_ ? -1.0f : 1.0f;
    if (fillMethod_ == FillMethod::Radial360) {
        c = r.center();
        const float origins[4] = {-90, 0, 90, 180};
        start = origins[o];
    } else if (fillMethod_ == FillMethod::Radial180) {
        const Vec2 centres[4] = {{r.center().x, r.yMin()}, {r.xMin(), r.center().y}, {r.center().x, r.yMax()},
                                 {r.xMax(), r.center().y}};
        // The lowest angle of the half circle facing into the rect, by origin. A clockwise fill
        // starts at its other end: origin 0 spans 0 to 180 and then runs from 180 down.
        const float low[4] = {0, -90, 180, 90};
        c = centres[o];
        sweep = 180;
        start = fillClockwise_ ? low[o] + 180 : low[o];
    } else {
        const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
        const float low[4] = {0, -90, 180, 90};
        c = corners[o];
        sweep = 90;
        start = fillClockwise_ ? low[o] + 90 : low[o];
    }
    const float span = fillAmount_ * sweep;
    std::vector<float> steps{0};
    const Vec2 corners[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
    for (Vec2 k : corners) {
        // For Radial90 the centre is itself a corner, which has no direction from the centre.
        if (std::abs(k.x - c.x) < 1e-6f && std::abs(k.y - c.y) < 1e-6f) continue;
        float phi = std::atan2(k.y - c.y, k.x - c.x) * kRad2Deg;
        // The corner's angle measured from the start in the fill's direction. Adding 720 keeps
        // fmod's input positive, as fmod keeps the sign. A clockwise Radial360 fill from the
        // bottom of a square starts at -90, so the lower left corner at -135 gives 45.
        float rel = std::fmod((phi - start) * dir + 720.0f, 360.0f);
        // Corners at either end of the sweep are left out, since 0 and span are steps already.
        if (rel > 1e-4f && rel < span - 1e-4f) steps.push_back(rel);
    }
    steps.push_back(span);
    std::sort(steps.begin(), steps.end());
    UvMap m = MapFor(activeSprite(), r);
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
        Vec2 a = RayToEdge(c, start + dir * steps[i], r);
        Vec2 b = RayToEdge(c, start + dir * steps[i + 1], r);
        // A triangle stored as a quad by repeating its last point. Amount 0.25 in the square
        // example has steps 0, 45 and 90, hence two triangles.
        mesh.quads.push_back({{c, a, b, b}, {m.At(c), m.At(a), m.At(b), m.At(b)}, color_});
    }
}

void Image::Fields(FieldVisitor& v) {
    // The override sprite is left out, so only the underlying sprite is among the fields.
    Graphic::Fields(v);
    v.Field("sprite", sprite_);
    v.Field("type", type_);
    v.Field("preserveAspect", preserveAspect_);
    v.Field("fillCenter", fillCenter_);
    v.Field("fillMethod", fillMethod_);
    v.Field("fillAmount", fillAmount_);
    v.Field("fillClockwise", fillClockwise_);
    v.Field("fillOrigin", fillOrigin_);
    v.Field("border", border_);
}

}  // namespace engine::ui
