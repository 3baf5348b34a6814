#pragma once
// Immediate drawing for post-render hooks: untextured quads and lines in world units (through a
// matrix stack), drawn at once over what the camera has drawn, alpha-blended. Outside a camera's
// post-render pass the calls do nothing.

#include <SDL.h>

#include "engine/core/Math.h"
#include "engine/render/SpriteBatch.h"

namespace engine::render {

class ImmediateDraw {
public:
    static bool Active() { return renderer_ != nullptr; }

    static void PushMatrix();
    static void PopMatrix();
    static void LoadIdentity();
    static void MultMatrix(const Mat4& m);

    static void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Color color);
    static void Line(Vec3 a, Vec3 b, float width, Color color);

    // Engine side: the render system opens a pass per camera.
    static void Begin(SDL_Renderer* renderer, const View& view);
    static void End();

private:
    static inline SDL_Renderer* renderer_ = nullptr;
};

}  // namespace engine::render
