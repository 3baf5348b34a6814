/*
 * Draws the visible part of a tile map and reports bounds for culling. Draw maps the view
 * rectangle into the map's local space, turns it into a range of cells, gathers the chunks that
 * touch it and sends one quad per cell that has a sprite with a texture. Sprites, colours and
 * frames come from what the map cached in its cells, so no tile is asked while drawing.
 */
#include "engine/render/TilemapRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Tilemap.h"

namespace engine::render {

WOODHEW_TYPE(TilemapRenderer, "Engine.Tilemaps.TilemapRenderer") {}

Bounds TilemapRenderer::bounds() const {
    const Mat4& m = transform().localToWorldMatrix();
    auto* map = GetComponent<Tilemap>();
    // An empty map is a point at its own position.
    if (!map || map->GetUsedTilesCount() == 0) return {m.Translation(), {}};
    Vec3 s = map->cellSize();
    BoundsInt b = map->cellBounds();
    // One cell of margin: sprites may overhang their cells.
    Vec3 mn{(b.position.x - 1) * s.x, (b.position.y - 1) * s.y, 0};
    Vec3 mx{(b.position.x + b.size.x + 1) * s.x, (b.position.y + b.size.y + 1) * s.y, 0};
    Vec3 c = (mn + mx) * 0.5f, e = (mx - mn) * 0.5f;
    // Moves the centre through the matrix and sums the absolute axis parts for the extents, which
    // encloses the box when the map is rotated. After a quarter turn the old y extent becomes the
    // x extent.
    return {{m.m[0] * c.x + m.m[4] * c.y + m.m[12], m.m[1] * c.x + m.m[5] * c.y + m.m[13], m.m[14]},
            {std::abs(m.m[0]) * e.x + std::abs(m.m[4]) * e.y, std::abs(m.m[1]) * e.x + std::abs(m.m[5]) * e.y, 0}};
}

void TilemapRenderer::Draw(DrawContext& ctx) {
    // Reset before the early returns, so a map that draws nothing reports 0.
    lastDrawnCells_ = 0;
    auto* map = GetComponent<Tilemap>();
    if (!map || map->GetUsedTilesCount() == 0) return;
    const Mat4& m = transform().localToWorldMatrix();
    const Vec3 cs = map->cellSize();
    // The cell size is a divisor below, so it must be positive.
    if (cs.x <= 0 || cs.y <= 0) return;

    // The view in the map's local space, as a range of cells.
    Mat4 inv = m.InverseAffine();
    const Rect& w = ctx.view.world;
    // The range starts inverted so that the first corner sets all four limits. Taking all corners
    // is needed because a rotated map sees the view as a tilted rectangle.
    float lx0 = 1e30f, ly0 = 1e30f, lx1 = -1e30f, ly1 = -1e30f;
    for (Vec3 corner : {Vec3{w.xMin(), w.yMin(), 0}, Vec3{w.xMax(), w.yMin(), 0}, Vec3{w.xMin(), w.yMax(), 0},
                        Vec3{w.xMax(), w.yMax(), 0}}) {
        Vec3 l = inv.MultiplyPoint(corner);
        lx0 = std::min(lx0, l.x);
        ly0 = std::min(ly0, l.y);
        lx1 = std::max(lx1, l.x);
        ly1 = std::max(ly1, l.y);
    }
    // Converting a float outside the range of int is undefined; this limit also leaves room for
    // the margin of one cell.
    auto clampCell = [](float v) { return static_cast<int>(std::clamp(v, -1.0e9f, 1.0e9f)); };
    const int x0 = clampCell(std::floor(lx0 / cs.x)) - 1, x1 = clampCell(std::floor(lx1 / cs.x)) + 1;
    const int y0 = clampCell(std::floor(ly0 / cs.y)) - 1, y1 = clampCell(std::floor(ly1 / cs.y)) + 1;

    // Chunks in view, drawn in a fixed order: z, then rows from the top, then left to right.
    constexpr int K = Tilemap::kChunk;
    std::vector<const Tilemap::Chunk*> visible;
    for (auto& [key, chunk] : map->chunks()) {
        int cx0 = chunk->x * K, cy0 = chunk->y * K;
        // A chunk covers cx0 to cx0 + 15 inclusive, so it is skipped only when it lies wholly
        // outside.
        if (cx0 + K - 1 < x0 || cx0 > x1 || cy0 + K - 1 < y0 || cy0 > y1) continue;
        visible.push_back(chunk.get());
    }
    // Hash map order could change between runs and would alter which overlapping sprite ends up on
    // top.
    std::sort(visible.begin(), visible.end(), [](const Tilemap::Chunk* a, const Tilemap::Chunk* b) {
        if (a->z != b->z) return a->z < b->z;
        if (a->y != b->y) return a->y > b->y;
        return a->x < b->x;
    });

    const Color mapColor = map->color();
    const Vec3 anchor = map->tileAnchor();
    const SpriteMaskInteraction mask = maskInteraction();
    for (const Tilemap::Chunk* chunk : visible) {
        int cx0 = chunk->x * K, cy0 = chunk->y * K;
        // Cuts the view to this chunk's own cells. For chunk x = 1, which starts at cell 16, a
        // view from 20 to 40 gives columns 4 to 15.
        int ix0 = std::max(0, x0 - cx0), ix1 = std::min(K - 1, x1 - cx0);
        int iy0 = std::max(0, y0 - cy0), iy1 = std::min(K - 1, y1 - cy0);
        // Rows run downwards to match the order of the chunks.
        for (int iy = iy1; iy >= iy0; --iy)
            for (int ix = ix0; ix <= ix1; ++ix) {
                const Tilemap::Cell& cell = chunk->cells[static_cast<size_t>(iy * K + ix)];
                if (!cell.used) continue;
                Sprite* s = cell.sprite;
                if (!cell.frames.empty()) {
                    // Before the start time this stays at 0, the first frame. With start 1, speed
                    // 4 and three frames, time 2.75 gives 7, and 7 modulo 3 picks frame 1.
                    double t = std::max(0.0, ctx.time - cell.startTime) * cell.speed;
                    auto n = static_cast<int64_t>(cell.frames.size());
                    s = cell.frames[static_cast<size_t>(static_cast<int64_t>(std::floor(t)) % n)];
                }
                if (!s || !s->texture()) continue;
                SDL_Texture* tex = s->texture()->Get();
                if (!tex) continue;
                float px = (cx0 + ix + anchor.x) * cs.x, py = (cy0 + iy + anchor.y) * cs.y;
                Rect lr = s->localRect();
                // Corners go lower left, lower right, upper right, upper left, and u and v must
                // follow the same order; the lower corners take v1.
                const float lx[4] = {px + lr.xMin(), px + lr.xMax(), px + lr.xMax(), px + lr.xMin()};
                const float ly[4] = {py + lr.yMin(), py + lr.yMin(), py + lr.yMax(), py + lr.yMax()};
                const float u[4] = {s->u0(), s->u1(), s->u1(), s->u0()};
                const float v[4] = {s->v1(), s->v1(), s->v0(), s->v0()};
                ctx.batch.Quad(tex, m, ctx.view, lx, ly, u, v, SpriteBatch::ToSdl(mapColor * cell.color * cell.tileColor), mask);
                ++lastDrawnCells_;
            }
    }
}

}  // namespace engine::render
