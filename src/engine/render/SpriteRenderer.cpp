/*
 * Turns one sprite into textured quads for the sprite batch and works out the world box they fill.
 * LocalArea gives BoundsFor and DrawTiled the same local box, so reported bounds and tiles agree.
 * PrepareBounds looks up matrix and sprite once and leaves their addresses for the Draw that
 * follows; without them Draw looks both up itself. Draw paints the sprite first, then a coloured
 * silhouette over it when the material's flash amount is above 0.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"

namespace engine::render {

WOODHEW_TYPE(SpriteRenderer, "Engine.Rendering.SpriteRenderer") {}
WOODHEW_ENUM(SpriteDrawMode, "Engine.Rendering.SpriteDrawMode", {{"Simple", 0}, {"Tiled", 1}});

namespace {
// A tiny sprite over a huge box would mean millions of quads: beyond this many tiles the box is
// left undrawn.
constexpr float kMaxTiles = 16384;

// NaN already fails the > 0 tests; isfinite is there to refuse infinity.
bool TiledSizeUsable(Vec2 size) { return size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y); }
}  // namespace

void SpriteRenderer::Fields(FieldVisitor& v) {
    Renderer::Fields(v);
    v.Field("sprite", sprite_);
    v.Field("color", color_);
    v.Field("flipX", flipX_);
    v.Field("flipY", flipY_);
    v.Field("drawMode", drawMode_);
    v.Field("size", size_);
}

Rect SpriteRenderer::LocalArea(const Sprite& s) const {
    const Rect lr = s.localRect();
    // A sprite with an empty side returns here in tiled mode too, which keeps the divisions below
    // from dividing by zero.
    if (drawMode_ != SpriteDrawMode::Tiled || lr.width <= 0 || lr.height <= 0) return lr;
    if (!TiledSizeUsable(size_)) return {0, 0, 0, 0};
    // The pivot keeps its relative place: a sprite from x -0.5 with width 1, tiled to size 4,
    // gives a box from -2 to 2.
    return {lr.x / lr.width * size_.x, lr.y / lr.height * size_.y, size_.x, size_.y};
}

Bounds SpriteRenderer::bounds() const { return BoundsFor(transform().localToWorldMatrix(), sprite_.get()); }

Bounds SpriteRenderer::PrepareBounds() {
    // Only addresses are kept, so neither matrix nor sprite may go away before Draw.
    preparedMatrix_ = &transform().localToWorldMatrix();
    preparedSprite_ = sprite_.get();
    return BoundsFor(*preparedMatrix_, preparedSprite_);
}

Bounds SpriteRenderer::BoundsFor(const Mat4& m, const Sprite* s) const {
    if (!s) return {m.Translation(), {}};
    const Rect area = LocalArea(*s);
    Vec3 c{area.center().x, area.center().y, 0};
    // Flipping moves the centre to the other side of the pivot; the half sizes stay the same.
    if (flipX_) c.x = -c.x;
    if (flipY_) c.y = -c.y;
    Vec3 e{area.width / 2, area.height / 2, 0};
    Vec3 center{m.m[0] * c.x + m.m[4] * c.y + m.m[12], m.m[1] * c.x + m.m[5] * c.y + m.m[13], m.m[14]};
    // Absolute values make the axis-aligned box enclose a rotated one: half sizes 2 by 1 turned 90
    // degrees give 1 by 2.
    Vec3 ext{std::abs(m.m[0]) * e.x + std::abs(m.m[4]) * e.y, std::abs(m.m[1]) * e.x + std::abs(m.m[5]) * e.y, 0};
    return {center, ext};
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    // The pass calls PrepareBounds first; nothing changes in between.
    Sprite* s = preparedMatrix_ ? preparedSprite_ : sprite_.get();
    const Mat4& m = preparedMatrix_ ? *preparedMatrix_ : transform().localToWorldMatrix();
    // Cleared before the early returns, so a later Draw without PrepareBounds does not pick up an
    // old pointer.
    preparedMatrix_ = nullptr;
    if (!s || !s->texture()) return;
    SDL_Texture* tex = s->texture()->Get();
    if (!tex) return;
    Rect lr = s->localRect();
    float x0 = lr.xMin(), x1 = lr.xMax(), y0 = lr.yMin(), y1 = lr.yMax();
    // Mirroring about the pivot: each corner keeps its texture coordinate and changes side.
    if (flipX_) {
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY_) {
        y0 = -y0;
        y1 = -y1;
    }
    // Corner i keeps its texture corner: bottom-left, bottom-right, top-right, top-left of the sprite.
    const float u[4] = {s->u0(), s->u1(), s->u1(), s->u0()};
    SDL_Color col = SpriteBatch::ToSdl(color_);
    SpriteMaskInteraction mask = maskInteraction();
    const Material& mat = material();
    if (drawMode_ == SpriteDrawMode::Tiled) {
        DrawTiled(ctx, *s, m, tex, col);
        float amount = mat.GetFloat(Material::kT);
        SDL_Texture* white = amount > 0 ? s->texture()->Silhouette() : nullptr;
        if (white) {
            Color flash = mat.HasProperty(Material::kFlashColor) ? mat.GetColor(Material::kFlashColor) : Color::White();
            // Amount 0.5 on a sprite with alpha 0.5 and an opaque flash colour gives alpha 0.25;
            // amounts above 1 count as 1.
            flash.a *= std::min(amount, 1.0f) * color_.a;
            DrawTiled(ctx, *s, m, white, SpriteBatch::ToSdl(flash));
        }
        return;
    }

    float speedY = mat.GetFloat(Material::kSpeedY);
    // Subtracting the floor keeps only the fraction, also for negative products: -0.25 becomes
    // 0.75.
    float shift = speedY != 0 ? static_cast<float>(ctx.time * speedY - std::floor(ctx.time * speedY)) : 0.0f;
    auto emit = [&](SDL_Texture* t, SDL_Color c) {
        if (shift <= 0) {
            const float lx[4] = {x0, x1, x1, x0}, ly[4] = {y0, y0, y1, y1};
            const float v[4] = {s->v1(), s->v1(), s->v0(), s->v0()};
            ctx.batch.Quad(t, m, ctx.view, lx, ly, u, v, c, mask);
            return;
        }
        // Scrolled: the picture wraps inside the sprite's rect, so it is drawn as two bands.
        auto vAt = [&](float f) { return s->v1() + (s->v0() - s->v1()) * f; };  // f: 0 bottom .. 1 top
        // With shift 0.25 on a sprite from y 0 to 1 the split is at 0.75: the lower band shows the
        // picture from 0.25 to 1, the upper one its bottom quarter. Each band is as tall as the
        // share it shows, so nothing stretches.
        float ySplit = y0 + (y1 - y0) * (1 - shift);
        const float lxa[4] = {x0, x1, x1, x0}, lya[4] = {y0, y0, ySplit, ySplit};
        const float va[4] = {vAt(shift), vAt(shift), vAt(1), vAt(1)};
        ctx.batch.Quad(t, m, ctx.view, lxa, lya, u, va, c, mask);
        const float lyb[4] = {ySplit, ySplit, y1, y1};
        const float vb[4] = {vAt(0), vAt(0), vAt(shift), vAt(shift)};
        ctx.batch.Quad(t, m, ctx.view, lxa, lyb, u, vb, c, mask);
    };
    emit(tex, col);

    float amount = mat.GetFloat(Material::kT);
    if (amount > 0) {
        if (SDL_Texture* white = s->texture()->Silhouette()) {
            Color flash = mat.HasProperty(Material::kFlashColor) ? mat.GetColor(Material::kFlashColor) : Color::White();
            flash.a *= std::min(amount, 1.0f) * color_.a;
            emit(white, SpriteBatch::ToSdl(flash));
        }
    }
}

void SpriteRenderer::DrawTiled(DrawContext& ctx, const Sprite& s, const Mat4& m, SDL_Texture* tex, SDL_Color col) const {
    const Rect area = LocalArea(s);
    const Rect lr = s.localRect();
    if (area.width <= 0 || area.height <= 0 || lr.width <= 0 || lr.height <= 0) return;
    // The small margin stops rounding error from adding a sliver: 3.00001 tiles count as 3, while
    // 2.5 still gives 3 with the last one cut.
    const float columns = std::ceil(area.width / lr.width - 1e-4f), rows = std::ceil(area.height / lr.height - 1e-4f);
    // Tested as floats, before the casts, because a huge ratio would not fit an int.
    if (columns * rows > kMaxTiles) return;
    const float sx = flipX_ ? -1.0f : 1.0f, sy = flipY_ ? -1.0f : 1.0f;
    for (int row = 0; row < static_cast<int>(rows); ++row) {
        const float y0 = area.y + row * lr.height;
        const float y1 = std::min(y0 + lr.height, area.yMax());
        // A cut tile shows the bottom part of the sprite.
        const float vTop = s.v1() + (s.v0() - s.v1()) * ((y1 - y0) / lr.height);
        for (int column = 0; column < static_cast<int>(columns); ++column) {
            const float x0 = area.x + column * lr.width;
            const float x1 = std::min(x0 + lr.width, area.xMax());
            const float uRight = s.u0() + (s.u1() - s.u0()) * ((x1 - x0) / lr.width);
            // The signs are applied after cutting, so a flip mirrors the whole box and its cut
            // edge changes side.
            const float lx[4] = {sx * x0, sx * x1, sx * x1, sx * x0}, ly[4] = {sy * y0, sy * y0, sy * y1, sy * y1};
            const float u[4] = {s.u0(), uRight, uRight, s.u0()};
            const float v[4] = {s.v1(), s.v1(), vTop, vTop};
            ctx.batch.Quad(tex, m, ctx.view, lx, ly, u, v, col, maskInteraction());
        }
    }
}

}  // namespace engine::render
