/*
 * Draws flat-coloured quads at once through a matrix stack shared by all callers. Begin sets the
 * renderer and view and resets the stack; End clears the renderer, which turns Quad into a no-op.
 */
#include "engine/render/ImmediateDraw.h"

#include <vector>

namespace engine::render {
namespace {
struct State {
    View view;
    // Never empty: the functions below use back() unchecked.
    std::vector<Mat4> stack{Mat4{}};
    SpriteBatch batch;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

void ImmediateDraw::Begin(SDL_Renderer* renderer, const View& view) {
    renderer_ = renderer;
    S().view = view;
    S().stack.assign(1, Mat4{});
}

void ImmediateDraw::End() {
    renderer_ = nullptr;
    S().stack.assign(1, Mat4{});
}

void ImmediateDraw::PushMatrix() { S().stack.push_back(S().stack.back()); }

void ImmediateDraw::PopMatrix() {
    // The last matrix is reset rather than removed, so an extra pop can't empty the stack.
    if (S().stack.size() > 1) S().stack.pop_back();
    else S().stack.back() = Mat4{};
}

void ImmediateDraw::LoadIdentity() { S().stack.back() = Mat4{}; }

void ImmediateDraw::MultMatrix(const Mat4& m) { S().stack.back() = S().stack.back() * m; }

void ImmediateDraw::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color) {
    if (!renderer_) return;
    State& s = S();
    const float lx[4] = {a.x, b.x, c.x, d.x}, ly[4] = {a.y, b.y, c.y, d.y};
    const float u[4] = {0, 0, 0, 0}, v[4] = {0, 0, 0, 0};
    s.batch.Clear();
    s.batch.Quad(nullptr, s.stack.back(), s.view, lx, ly, u, v, SpriteBatch::ToSdl(color));
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    s.batch.Submit(renderer_);
}

void ImmediateDraw::Line(Vec3 a, Vec3 b, float width, Color color) {
    Vec2 d = (b - a).xy();
    float len = d.Length();
    if (len <= 0) return;
    // A normal half the width long: d (3, 4) with width 2 gives (-0.8, 0.6), length 1.
    Vec2 n = Vec2{-d.y, d.x} * (width / 2 / len);
    Quad(a - Vec3(n), b - Vec3(n), b + Vec3(n), a + Vec3(n), color);
}

}  // namespace engine::render
