/*
 * Turns quads into vertices, indices and batches, then sends ranges of batches to SDL. Each quad
 * adds four vertices and one QuadInfo, so quad q always owns vertices 4q to 4q+3. Outside staging,
 * Append writes the indices at once; while staging, they wait until EmitQuads is called in the
 * wanted draw order. Submit draws batches as geometry, except on the software renderer, where it
 * goes quad by quad and tries a rectangle copy first.
 */
#include "engine/render/SpriteBatch.h"

#include <algorithm>
#include <cmath>

namespace engine::render {

// Splits a quad into two triangles along the diagonal from bottom-left to top-right: base 4 gives
// 4, 5, 6 and 4, 6, 7. Submit relies on this pattern of six to find each quad again.
void SpriteBatch::PushIndices(int base) {
    size_t n = indices_.size();
    indices_.resize(n + 6);
    int* p = indices_.data() + n;
    p[0] = base;
    p[1] = base + 1;
    p[2] = base + 2;
    p[3] = base;
    p[4] = base + 2;
    p[5] = base + 3;
}

void SpriteBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    quads_.clear();
    // Staging is switched off as well, so SetStaging(true) has to come after Clear.
    staging_ = false;
}

void SpriteBatch::EmitQuads(size_t first, size_t count) {
    // This test comes first because the unsigned subtraction below would wrap if first were past
    // the end.
    if (first >= quads_.size()) return;
    count = std::min(count, quads_.size() - first);
    for (size_t q = first; q < first + count; ++q) {
        const QuadInfo& info = quads_[q];
        // Only the latest batch is compared, which keeps the draw order: textures A, B, A make
        // three batches, not two.
        if (batches_.empty() || batches_.back().texture != info.texture || batches_.back().mask != info.mask)
            batches_.push_back({info.texture, static_cast<int>(indices_.size()), 0, info.mask});
        PushIndices(static_cast<int>(q * 4));
        batches_.back().indexCount += 6;
    }
}

void SpriteBatch::Append(SDL_Texture* texture, SpriteMaskInteraction mask) {
    quads_.push_back({texture, mask});
    if (staging_) return;
    // The caller has already pushed this quad's four vertices, so they are the last four in the
    // array.
    int base = static_cast<int>(vertices_.size()) - 4;
    if (batches_.empty() || batches_.back().texture != texture || batches_.back().mask != mask)
        batches_.push_back({texture, static_cast<int>(indices_.size()), 0, mask});
    PushIndices(base);
    batches_.back().indexCount += 6;
}

void SpriteBatch::Quad(SDL_Texture* texture, const Mat4& w, const View& view, const float lx[4], const float ly[4],
                       const float u[4], const float v[4], SDL_Color color, SpriteMaskInteraction mask) {
    const float* m = w.m;
    for (int i = 0; i < 4; ++i) {
        // Applies the matrix's x and y columns and its translation; local z is taken as 0 and
        // world z is not used, since depth is settled by the draw order.
        float wx = m[0] * lx[i] + m[4] * ly[i] + m[12];
        float wy = m[1] * lx[i] + m[5] * ly[i] + m[13];
        vertices_.push_back({view.ToPixels(wx, wy), color, {u[i], v[i]}});
    }
    Append(texture, mask);
}

void SpriteBatch::QuadPixels(SDL_Texture* texture, const SDL_FPoint p[4], const float u[4], const float v[4], SDL_Color color,
                             SpriteMaskInteraction mask) {
    for (int i = 0; i < 4; ++i) vertices_.push_back({p[i], color, {u[i], v[i]}});
    Append(texture, mask);
}

namespace {

// SDL 2.26's software triangle sampler does not map texels one to one (textures come out shifted
// and squeezed by a texel), so on the software renderer axis-aligned quads — nearly every sprite
// and tile — are sent as rectangle copies, which are exact; other quads still go as geometry.
bool IsSoftware(SDL_Renderer* renderer) {
    // The answer is remembered for the latest renderer, so SDL is asked again only when the
    // pointer changes. A failed query counts as not software.
    static SDL_Renderer* last = nullptr;
    static bool software = false;
    if (renderer != last) {
        SDL_RendererInfo info{};
        software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
        last = renderer;
    }
    return software;
}

bool Same(float a, float b) { return std::abs(a - b) < 1e-3f; }

// Draws quad q (vertices BL, BR, TR, TL) as a rectangle copy when it is one; false otherwise.
bool CopyAsRect(SDL_Renderer* r, SDL_Texture* tex, const SDL_Vertex* q) {
    const SDL_Vertex &bl = q[0], &br = q[1], &tr = q[2], &tl = q[3];
    // Opposite corners must line up in position and, below, in texture coordinates. A rotated or
    // skewed quad fails and is left to the caller to draw as geometry.
    if (!Same(bl.position.y, br.position.y) || !Same(tl.position.y, tr.position.y) || !Same(bl.position.x, tl.position.x) ||
        !Same(br.position.x, tr.position.x))
        return false;
    if (!Same(bl.tex_coord.y, br.tex_coord.y) || !Same(tl.tex_coord.y, tr.tex_coord.y) || !Same(bl.tex_coord.x, tl.tex_coord.x) ||
        !Same(br.tex_coord.x, tr.tex_coord.x))
        return false;
    // One corner's colour is enough because Quad and QuadPixels give all four the same one.
    const SDL_Color c = bl.color;
    // Edges rounded to whole pixels: a pixel is covered when its centre is inside, as on the GPU.
    float x0 = std::round(std::min(bl.position.x, br.position.x)), x1 = std::round(std::max(bl.position.x, br.position.x));
    float y0 = std::round(std::min(bl.position.y, tl.position.y)), y1 = std::round(std::max(bl.position.y, tl.position.y));
    // Edges at 10.4 and 20.6 become 10 and 21, which covers the eleven pixels whose centres lie
    // between them.
    SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
    if (!tex) {
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &dst);
        return true;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    float u0 = std::min(bl.tex_coord.x, br.tex_coord.x), u1 = std::max(bl.tex_coord.x, br.tex_coord.x);
    float v0 = std::min(bl.tex_coord.y, tl.tex_coord.y), v1 = std::max(bl.tex_coord.y, tl.tex_coord.y);
    // Rounding absorbs float error in the coordinates: u 0.25 on a texture 64 wide gives texel 16,
    // even if the product lands slightly below it.
    int sx0 = static_cast<int>(std::lround(u0 * tw)), sx1 = static_cast<int>(std::lround(u1 * tw));
    int sy0 = static_cast<int>(std::lround(v0 * th)), sy1 = static_cast<int>(std::lround(v1 * th));
    // Nothing is left to copy after rounding, yet the quad counts as handled; returning false
    // would send it on as geometry.
    if (sx1 <= sx0 || sy1 <= sy0 || dst.w <= 0 || dst.h <= 0) return true;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    int flip = SDL_FLIP_NONE;
    // SDL gets the mirroring as a flag because src and dst are built with positive sizes. A sprite
    // mirrored in x has its right corner at a smaller x while u still grows, so the product is
    // negative. Upright sprites give a positive vertical product, as y and v both shrink towards
    // the top.
    if ((br.position.x - bl.position.x) * (br.tex_coord.x - bl.tex_coord.x) < 0) flip |= SDL_FLIP_HORIZONTAL;
    if ((tl.position.y - bl.position.y) * (tl.tex_coord.y - bl.tex_coord.y) < 0) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(r, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The modulation stays on the texture, so it is put back to neutral for whatever draws it
    // next.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    return true;
}

}  // namespace

void SpriteBatch::Submit(SDL_Renderer* renderer, size_t first, size_t last) const {
    if (!renderer || vertices_.empty()) return;
    // Clamping lets a caller pass an end beyond the last batch; an empty range draws nothing.
    last = std::min(last, batches_.size());
    const bool software = IsSoftware(renderer);
    for (size_t i = first; i < last; ++i) {
        const Batch& b = batches_[i];
        if (!software) {
            // The whole vertex array is passed for each batch because the indices count from its
            // start.
            SDL_RenderGeometry(renderer, b.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data() + b.firstIndex, b.indexCount);
            continue;
        }
        // Quads are consecutive: indices base, base+1, base+2, base, base+2, base+3.
        for (int q = 0; q < b.indexCount; q += 6) {
            // Quads go out one at a time, so copies and geometry keep their order within the
            // batch.
            int base = indices_[static_cast<size_t>(b.firstIndex + q)];
            const SDL_Vertex* quad = vertices_.data() + base;
            if (!CopyAsRect(renderer, b.texture, quad))
                SDL_RenderGeometry(renderer, b.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                                   indices_.data() + b.firstIndex + q, 6);
        }
    }
}

}  // namespace engine::render
