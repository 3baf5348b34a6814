/*
 * Scrolls an image by rewriting its quads instead of moving it. Update turns elapsed time into an
 * offset and marks the image's vertices dirty; ModifyMesh then cuts each quad where the shifted
 * picture wraps and gives the pieces matching texture coordinates. The two share only _offset.
 */
#include "foundation/effects/UIScrollingBackground.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace Game::Graphics {

WOODHEW_TYPE(UIScrollingBackground, "Game.Graphics.UIScrollingBackground") {}

void UIScrollingBackground::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_image", _image);
    v.Field("_timeModifier", _timeModifier);
    v.Field("_direction", _direction);
}

void UIScrollingBackground::OnAfterDeserialize() {
    if (!_image) _image.Reset(GetComponent<engine::ui::Image>());
}

void UIScrollingBackground::Update() {
    _time += engine::Time::DeltaTime();
    // With a period of 2.5 s and direction (1, 1), 1 s gives p = 0.4 and an offset of (0.4, 0.4).
    const float p = std::clamp(_time / _timeModifier, 0.0f, 1.0f);
    // Reset after p is taken, so this frame still shows the full offset; for a whole-number
    // direction that looks the same as offset 0.
    if (_time >= _timeModifier) _time = 0;
    _offset = _direction * p;
    if (auto* image = _image.get()) image->SetVerticesDirty();
}

namespace {

// Rounding down keeps the result non-negative: -0.25 becomes 0.75, so scrolling backwards wraps
// too.
float Fraction(float v) { return v - std::floor(v); }

// Splits [0, 1] of a quad at the point where the shifted texture wraps: pieces of the quad's
// extent (from, to) and the texture fractions they show (texFrom, texTo).
struct Piece {
    float from, to, texFrom, texTo;
};
// Returns the number of pieces written. A shift of 0.25 gives two: 0 to 0.75 of the quad shows
// texture 0.25 to 1, and the rest shows 0 to 0.25.
int Split(float shift, Piece out[2]) {
    const float f = Fraction(shift);
    if (f <= 0) {
        out[0] = {0, 1, 0, 1};
        return 1;
    }
    out[0] = {0, 1 - f, f, 1};
    out[1] = {1 - f, 1, 0, f};
    return 2;
}

}  // namespace

void UIScrollingBackground::ModifyMesh(engine::ui::UIMesh& mesh) {
    if (_offset.x == 0 && _offset.y == 0) return;
    Piece across[2], up[2];
    const int nx = Split(_offset.x, across);
    const int ny = Split(_offset.y, up);
    std::vector<engine::ui::UIQuad> out;
    // A quad becomes up to four pieces, two across times two up.
    out.reserve(mesh.quads.size() * static_cast<size_t>(nx * ny));
    for (const auto& q : mesh.quads) {
        // Corners from the bottom-left, counter-clockwise: axis-aligned rectangles only.
        const engine::Vec2 p0 = q.p[0], p2 = q.p[2];
        const float u0 = q.uv[0].x, u1 = q.uv[2].x, vBottom = q.uv[0].y, vTop = q.uv[2].y;
        for (int i = 0; i < nx; ++i)
            for (int j = 0; j < ny; ++j) {
                const Piece& a = across[i];
                const Piece& b = up[j];
                const float x0 = p0.x + (p2.x - p0.x) * a.from, x1 = p0.x + (p2.x - p0.x) * a.to;
                const float y0 = p0.y + (p2.y - p0.y) * b.from, y1 = p0.y + (p2.y - p0.y) * b.to;
                // The fractions are applied within the quad's own texture range, so a sprite
                // occupying part of a larger texture does not show its neighbours.
                const float su0 = u0 + (u1 - u0) * a.texFrom, su1 = u0 + (u1 - u0) * a.texTo;
                const float sv0 = vBottom + (vTop - vBottom) * b.texFrom, sv1 = vBottom + (vTop - vBottom) * b.texTo;
                // Copying the quad carries over whatever else it holds; only corners and texture
                // coordinates are replaced.
                engine::ui::UIQuad piece = q;
                piece.p[0] = {x0, y0};
                piece.p[1] = {x1, y0};
                piece.p[2] = {x1, y1};
                piece.p[3] = {x0, y1};
                piece.uv[0] = {su0, sv0};
                piece.uv[1] = {su1, sv0};
                piece.uv[2] = {su1, sv1};
                piece.uv[3] = {su0, sv1};
                out.push_back(piece);
            }
    }
    mesh.quads = std::move(out);
}

}  // namespace Game::Graphics
