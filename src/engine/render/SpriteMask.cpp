/*
 * Keeps the list of enabled sprite masks and gives each one's world box and drawn shape. OnEnable
 * and OnDisable maintain the list, with the destructor as a last resort so that no dangling
 * pointer stays in it. DrawShape only adds a quad to the context's batch; the batch still has to
 * be submitted.
 */
#include "engine/render/SpriteMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine::render {
namespace {
std::vector<SpriteMask*>& Registry() {
    static std::vector<SpriteMask*> all;
    return all;
}
}  // namespace

WOODHEW_TYPE(SpriteMask, "Engine.Rendering.SpriteMask") {}

SpriteMask::~SpriteMask() { Unregister(); }

void SpriteMask::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("sprite", sprite_);
    v.Field("alphaCutoff", alphaCutoff_);
}

void SpriteMask::OnEnable() {
    // The flag keeps a repeated enable from listing the mask twice.
    if (registered_) return;
    registered_ = true;
    Registry().push_back(this);
}

void SpriteMask::OnDisable() { Unregister(); }

void SpriteMask::Unregister() {
    if (!registered_) return;
    registered_ = false;
    auto& all = Registry();
    // Unlike a swap with the last entry, this keeps the other masks in order.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

const std::vector<SpriteMask*>& SpriteMask::All() { return Registry(); }

Bounds SpriteMask::bounds() const {
    const Mat4& m = transform().localToWorldMatrix();
    Sprite* s = sprite_.get();
    if (!s) return {m.Translation(), {}};
    Bounds local = s->bounds();
    Vec3 c = local.center, e = local.extents;
    // Absolute values give the upright box around a rotated sprite: half extents (2, 1) turned by
    // 90 degrees become (1, 2), where signed terms could cancel out or go negative.
    return {{m.m[0] * c.x + m.m[4] * c.y + m.m[12], m.m[1] * c.x + m.m[5] * c.y + m.m[13], m.m[14]},
            {std::abs(m.m[0]) * e.x + std::abs(m.m[4]) * e.y, std::abs(m.m[1]) * e.x + std::abs(m.m[5]) * e.y, 0}};
}

void SpriteMask::DrawShape(DrawContext& ctx) const {
    Sprite* s = sprite_.get();
    // A mask with no sprite or texture adds no shape.
    if (!s || !s->texture()) return;
    SDL_Texture* white = s->texture()->Silhouette();
    if (!white) return;
    Rect lr = s->localRect();
    const float lx[4] = {lr.xMin(), lr.xMax(), lr.xMax(), lr.xMin()};
    const float ly[4] = {lr.yMin(), lr.yMin(), lr.yMax(), lr.yMax()};
    const float u[4] = {s->u0(), s->u1(), s->u1(), s->u0()};
    // The lower corners come first and take v1, since v grows downwards in the texture while local
    // y grows upwards.
    const float v[4] = {s->v1(), s->v1(), s->v0(), s->v0()};
    // The mask mode is left at its default of None, so the shape is not itself marked for masking.
    ctx.batch.Quad(white, transform().localToWorldMatrix(), ctx.view, lx, ly, u, v, {255, 255, 255, 255});
}

}  // namespace engine::render
