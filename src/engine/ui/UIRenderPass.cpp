/*
 * Flattens the canvas trees into one back-to-front list of graphics, then lays out, draws and
 * hit-tests from that list. Build has to come first, as it fills items_, clips_, groups_ and
 * fitters_; RunLayout then settles sizes and positions, and Draw and Raycast read the resulting
 * rects. Drawing walks items_ forwards and hit-testing walks it backwards, so what is seen on top
 * is also hit first. The lists hold raw pointers into the scene, so they must be rebuilt before
 * use when objects have gone away.
 */
#include "engine/ui/UIRenderPass.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

// What an object hands down to its children. It is copied into each stack entry, so a change made
// for one branch never reaches its siblings. clip is an index into clips_, -1 for no mask.
struct WalkState {
    float alpha = 1;
    bool blocks = true;
    int clip = -1;
};

// Rects that don't meet give an empty rect, not a negative size: x ranges 0..10 and 20..30 give
// 20..20.
Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// Clips an axis-aligned quad (pixel corners bottom-left, bottom-right, top-right, top-left) to
// a pixel rect, interpolating its texture coordinates; false when nothing is left.
bool ClipQuad(SDL_FPoint p[4], float u[4], float v[4], float cx0, float cy0, float cx1, float cy1) {
    // Works in fractions along the quad's two edges. A quad over x 0..100 clipped to 25..50 keeps
    // 0.25..0.5 of its width, and of its u range as well. dy is negative for upright quads, since
    // pixel y grows downwards, which is why range swaps its ends.
    const float dx = p[1].x - p[0].x, dy = p[3].y - p[0].y;
    if (dx == 0 || dy == 0) return false;
    auto range = [](float a, float d, float lo, float hi, float& s0, float& s1) {
        float t0 = (lo - a) / d, t1 = (hi - a) / d;
        if (t0 > t1) std::swap(t0, t1);
        s0 = std::max(0.0f, t0);
        s1 = std::min(1.0f, t1);
        return s0 < s1;
    };
    float s0, s1, t0, t1;
    if (!range(p[0].x, dx, cx0, cx1, s0, s1) || !range(p[0].y, dy, cy0, cy1, t0, t1)) return false;
    // The origin and the texture steps are saved first, because the loop overwrites p, u and v,
    // starting with corner 0.
    const SDL_FPoint o = p[0];
    const float u0 = u[0], v0 = v[0], du_s = u[1] - u[0], dv_s = v[1] - v[0], du_t = u[3] - u[0], dv_t = v[3] - v[0];
    const float ss[4] = {s0, s1, s1, s0}, ts[4] = {t0, t0, t1, t1};
    for (int i = 0; i < 4; ++i) {
        p[i] = {o.x + dx * ss[i], o.y + dy * ts[i]};
        u[i] = u0 + du_s * ss[i] + du_t * ts[i];
        v[i] = v0 + dv_s * ss[i] + dv_t * ts[i];
    }
    return true;
}

bool AxisAligned(const SDL_FPoint p[4]) {
    constexpr float e = 1e-3f;
    return std::abs(p[0].y - p[1].y) < e && std::abs(p[1].x - p[2].x) < e && std::abs(p[2].y - p[3].y) < e &&
           std::abs(p[3].x - p[0].x) < e;
}

}  // namespace

void UIRenderPass::Build(int screenWidth, int screenHeight) {
    items_.clear();
    clips_.clear();
    groups_.clear();
    fitters_.clear();
    // One separately sorted part of a canvas. Its items are a slice of layerItems, stored as
    // positions because the vector may reallocate as it grows.
    struct Layer {
        Transform* top;
        WalkState state;
        int order;
        size_t first = 0, count = 0;  // its items in layerItems
    };
    std::vector<Layer> layers;
    std::vector<Item> layerItems;
    std::vector<std::pair<Transform*, WalkState>> stack;
    for (Canvas* canvas : Canvas::RootCanvases()) {
        canvas->FitToScreen(screenWidth, screenHeight);
        // The root's own content is one layer; each nested canvas that overrides sorting is
        // another, walked after the one that holds it, then all are drawn by their order.
        layers.clear();
        layerItems.clear();
        layers.push_back({&canvas->transform(), WalkState{}, canvas->sortingOrder()});
        // The walk may add layers while this loop runs, so it goes by index and holds no reference
        // into the vector.
        for (size_t li = 0; li < layers.size(); ++li) {
            layers[li].first = layerItems.size();
            stack.clear();
            stack.emplace_back(layers[li].top, layers[li].state);
            while (!stack.empty()) {
                // A copy, so it outlives the pop, and changes to state below reach only this
                // object's own children.
                auto [t, state] = stack.back();
                stack.pop_back();
                GameObject& go = t->gameObject();
                if (!go.activeInHierarchy() || go.IsDestroying()) continue;
                if (RectTransform* r = RectTransform::Of(t)) {
                    const UIParts& parts = r->parts();
                    // The test against the layer's top keeps a nested canvas from queueing itself
                    // again when its own layer is walked. It is queued with the state it inherits,
                    // so outer fades and masks still apply; its own groups and mask are added
                    // during that later walk.
                    if (t != layers[li].top && parts.canvas && parts.canvas->isActiveAndEnabled() &&
                        parts.canvas->overrideSorting()) {
                        layers.push_back({t, state, parts.canvas->sortingOrder()});
                        continue;
                    }
                    for (CanvasGroup* g : parts.groups) {
                        if (!g->enabled()) continue;
                        // Fades multiply down the tree: a 0.5 group inside a 0.5 group gives 0.25,
                        // or 0.5 if the inner one ignores its parents.
                        state.alpha = g->ignoreParentGroups() ? g->alpha() : state.alpha * g->alpha();
                        state.blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : state.blocks && g->blocksRaycasts();
                    }
                    Mask* mask = parts.mask && parts.mask->enabled() ? parts.mask : nullptr;
                    for (Graphic* g : parts.graphics) {
                        if (!g->enabled()) continue;
                        // Uses the clip from above this object, as its own mask is pushed further
                        // down and limits only the children. The graphic of a mask that hides it
                        // is listed with drawn false, so Draw skips it while Raycast can still hit
                        // it.
                        layerItems.push_back({g, state.alpha, state.clip, state.blocks, !(mask && !mask->showMaskGraphic())});
                    }
                    if (parts.layout && parts.layout->enabled()) groups_.push_back(parts.layout);
                    if (parts.fitter && parts.fitter->enabled()) fitters_.push_back(parts.fitter);
                    if (mask) {
                        // The parent is always an earlier entry, so following parents in ClipRect
                        // comes to an end at -1.
                        clips_.push_back({r, state.clip});
                        state.clip = static_cast<int>(clips_.size()) - 1;
                    }
                }
                const auto& kids = t->children();
                // Pushed in reverse so that the first child is popped first; later siblings then
                // land later in the list and draw on top.
                for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.emplace_back(*it, state);
            }
            layers[li].count = layerItems.size() - layers[li].first;
        }
        if (layers.size() == 1) {
            items_.insert(items_.end(), layerItems.begin(), layerItems.end());
            continue;
        }
        // Stable, so layers of equal order keep their walk order. A root of order 0 with nested
        // canvases of 5 and -1 draws as -1, 0, 5. Clip indices stay valid, since clips_ is not
        // reordered.
        std::stable_sort(layers.begin(), layers.end(), [](const Layer& a, const Layer& b) { return a.order < b.order; });
        for (const Layer& l : layers)
            items_.insert(items_.end(), layerItems.begin() + static_cast<std::ptrdiff_t>(l.first),
                          layerItems.begin() + static_cast<std::ptrdiff_t>(l.first + l.count));
    }
}

// Relies on Build listing ancestors before descendants: going through fitters_ backwards fits
// children before the parents that depend on their size, and going through groups_ forwards places
// parents before their children.
void UIRenderPass::RunLayout() {
    // Sizes from the content up, then positions from the top down.
    for (auto it = fitters_.rbegin(); it != fitters_.rend(); ++it) (*it)->Fit();
    for (LayoutGroup* g : groups_) g->Arrange();
}

// Intersects the mask's rect with those of all masks around it, reading the rects at the time of
// the call so that layout done after Build counts. Returns false and leaves out untouched when
// there is no mask.
bool UIRenderPass::ClipRect(int clip, Rect& out) const {
    if (clip < 0) return false;
    Rect r = clips_[static_cast<size_t>(clip)].rect->WorldRect();
    for (int p = clips_[static_cast<size_t>(clip)].parent; p >= 0; p = clips_[static_cast<size_t>(p)].parent)
        r = Intersect(r, clips_[static_cast<size_t>(p)].rect->WorldRect());
    out = r;
    return true;
}

void UIRenderPass::Draw(SDL_Renderer* renderer, int screenWidth, int screenHeight) {
    batch_.Clear();
    // Worked out once per mask here, as many quads can share the same clip.
    clipRects_.assign(clips_.size(), Rect{});
    for (size_t i = 0; i < clips_.size(); ++i) ClipRect(static_cast<int>(i), clipRects_[i]);
    const float h = static_cast<float>(screenHeight);
    const double time = Time::TimeSinceStart();
    for (const Item& item : items_) {
        if (!item.drawn || item.alpha <= 0) continue;
        Graphic& g = *item.graphic;
        const UIMesh& mesh = g.mesh();
        if (mesh.quads.empty()) continue;
        // Plain colour: whole-texture coordinates, since the software renderer copies rect quads
        // as texel rects and would round a fraction of a 1x1 texture down to nothing.
        const bool plain = !mesh.texture;
        render::Texture* texture = plain ? Graphic::WhiteTexture() : mesh.texture;
        SDL_Texture* sdl = texture->Get();
        if (!sdl) continue;
        // The material's effects, as sprites draw them.
        const render::MaterialAsset* material = g.material();
        float shift = 0, flash = 0;
        Color flashColor = Color::White();
        SDL_Texture* silhouette = nullptr;
        if (material) {
            const render::Material& m = material->material();
            const float speedY = m.GetFloat(render::Material::kSpeedY);
            // Keeps the fraction of the scrolled distance: 0.75 at 2.5 s and speed 0.3, and also
            // 0.75 for a distance of -0.25. The subtraction is done in double, so scrolling stays
            // smooth after a long run.
            if (speedY != 0 && !plain) shift = static_cast<float>(time * speedY - std::floor(time * speedY));
            flash = std::min(m.GetFloat(render::Material::kT), 1.0f);
            if (flash > 0) {
                if (m.HasProperty(render::Material::kFlashColor)) flashColor = m.GetColor(render::Material::kFlashColor);
                // Plain white is already its own silhouette.
                silhouette = plain ? sdl : texture->Silhouette();
            }
        }
        const float* m = g.transform().localToWorldMatrix().m;
        const Color tint = g.tint();
        for (const UIQuad& q : mesh.quads) {
            Color c = q.color * tint;
            c.a *= item.alpha;
            if (c.a <= 0) continue;
            SDL_FPoint p[4];
            float u[4], v[4];
            for (int k = 0; k < 4; ++k) {
                // The matrix is stored by columns, with the translation in m[12] and m[13]. World
                // y grows upwards, so it is flipped for SDL afterwards.
                float wx = m[0] * q.p[k].x + m[4] * q.p[k].y + m[12];
                float wy = m[1] * q.p[k].x + m[5] * q.p[k].y + m[13];
                p[k] = {wx, h - wy};
                u[k] = q.uv[k].x;
                v[k] = q.uv[k].y;
            }
            if (plain)
                for (int k = 0; k < 4; ++k) {
                    u[k] = k == 1 || k == 2 ? 1.0f : 0.0f;
                    v[k] = k < 2 ? 1.0f : 0.0f;
                }
            // Scrolled: the picture wraps inside the quad, so it is drawn as two bands.
            struct Band {
                SDL_FPoint p[4];
                float u[4], v[4];
            };
            Band bands[2];
            int bandCount = 1;
            std::copy(p, p + 4, bands[0].p);
            std::copy(u, u + 4, bands[0].u);
            std::copy(v, v + 4, bands[0].v);
            if (shift > 0) {
                auto lerp = [](SDL_FPoint a, SDL_FPoint b, float t) { return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; };
                const float vBottom = v[0], vTop = v[3];
                auto vAt = [&](float f) { return vBottom + (vTop - vBottom) * f; };  // f: 0 bottom .. 1 top
                // With shift 0.25 the split is at 0.75 of the height: the lower band shows the
                // picture from 0.25 to its top, and the upper band shows the remaining 0 to 0.25.
                // The two v ranges meet at the split, where the picture wraps.
                const SDL_FPoint splitL = lerp(p[0], p[3], 1 - shift), splitR = lerp(p[1], p[2], 1 - shift);
                bands[0] = {{p[0], p[1], splitR, splitL}, {u[0], u[1], u[2], u[3]}, {vAt(shift), vAt(shift), vAt(1), vAt(1)}};
                bands[1] = {{splitL, splitR, p[2], p[3]}, {u[0], u[1], u[2], u[3]}, {vAt(0), vAt(0), vAt(shift), vAt(shift)}};
                bandCount = 2;
            }
            for (int b = 0; b < bandCount; ++b) {
                Band& band = bands[b];
                if (item.clip >= 0 && AxisAligned(band.p)) {
                    const Rect& cr = clipRects_[static_cast<size_t>(item.clip)];
                    // The flip to pixel rows swaps the ends, so the rect's yMax gives the smaller
                    // y.
                    if (!ClipQuad(band.p, band.u, band.v, cr.xMin(), h - cr.yMax(), cr.xMax(), h - cr.yMin())) continue;
                }
                batch_.QuadPixels(sdl, band.p, band.u, band.v, render::SpriteBatch::ToSdl(c));
                if (silhouette) {
                    Color over = flashColor;
                    // The flash goes over the quad just queued and fades along with it: flash 0.5
                    // on a quad of alpha 0.5 gives an opaque flash colour alpha 0.25.
                    over.a *= flash * c.a;
                    batch_.QuadPixels(silhouette, band.p, band.u, band.v, render::SpriteBatch::ToSdl(over));
                }
            }
        }
    }
    // Counted before the renderer test, so the number is also right when there is no renderer to
    // draw to.
    lastQuadCount_ = static_cast<int>(batch_.quadCount());
    (void)screenWidth;
    if (renderer) batch_.Submit(renderer);
}

// Lists the graphics under the point, front first, each with its index in items_ as its depth.
// Alpha and drawn play no part, so a fully faded graphic is still hit unless its groups stop
// blocking raycasts.
void UIRenderPass::Raycast(Vec2 point, std::vector<RaycastResult>& out) const {
    out.clear();
    for (size_t i = items_.size(); i-- > 0;) {
        const Item& item = items_[i];
        Graphic* g = item.graphic;
        // blocksRaycasts dates from Build, while the graphic's own flags are read now, so one
        // disabled since then is not hit.
        if (!item.blocksRaycasts || !g->raycastTarget() || !g->isActiveAndEnabled()) continue;
        if (!g->rectTransform().ContainsWorldPoint(point)) continue;
        Rect clip;
        if (ClipRect(item.clip, clip) && !clip.Contains(point)) continue;
        if (!g->IsRaycastLocationValid(point)) continue;
        out.push_back({&g->gameObject(), g, static_cast<int>(i)});
    }
}

}  // namespace engine::ui
