#pragma once
// The geometry a UI graphic hands to the canvas: textured quads in the graphic's local space
// (canvas units around its pivot), one texture per graphic.

#include <vector>

#include "engine/core/Math.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

// Corners counter-clockwise from the bottom-left; texture coordinates with v from the top.
// A triangle is a quad whose last two corners are the same. uv1 is a second channel that mesh
// effects fill for their material (a text's vertical gradient, say); plain drawing ignores it.
struct UIQuad {
    Vec2 p[4];
    Vec2 uv[4];
    Color color;
    Vec4 uv1[4];
};

struct UIMesh {
    render::Texture* texture = nullptr;  // null: plain white
    std::vector<UIQuad> quads;

    void Clear() {
        texture = nullptr;
        quads.clear();
    }
    // An axis-aligned quad; u0/u1 left/right, vTop/vBottom the texture rows of its top and bottom.
    void AddRect(const Rect& r, float u0, float vTop, float u1, float vBottom, Color color) {
        quads.push_back({{{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}},
                         {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}},
                         color});
    }
};

}  // namespace engine::ui
