#pragma once
// Debug shapes: lines, wire boxes, circles and spheres (outlines in the view plane), filled boxes
// and text labels (optionally over a shadow one pixel down and right), drawn over the world of every camera that draws to the screen while enabled.
// A shape lasts one frame, or `duration` seconds of game time. Disabled, calls cost nothing.

#include <SDL.h>

#include <string>

#include "engine/core/Math.h"
#include "engine/render/SpriteBatch.h"

namespace engine::render {

class DebugDraw {
public:
    static void SetEnabled(bool on);
    static bool enabled() { return enabled_; }

    static void Line(Vec3 a, Vec3 b, Color color = Color::White(), float duration = 0);
    static void WireBox(Vec3 center, Vec3 size, Color color = Color::White(), float duration = 0);
    static void Circle(Vec3 center, float radius, Color color = Color::White(), float duration = 0);
    static void Sphere(Vec3 center, float radius, Color color = Color::White(), float duration = 0);
    static void SolidBox(Vec3 center, Vec3 size, Color color = Color::White(), float duration = 0);
    static void Label(Vec3 position, std::string text, Color color = Color::White(), float duration = 0);
    static void LabelWithShadow(Vec3 position, std::string text, Color color = Color::White(),
                                Color shadow = Color::Black(), float duration = 0);

    // Engine side.
    static void Render(SDL_Renderer* renderer, const View& view);
    static void EndFrame();
    static size_t pendingCount();
    static void Clear();

private:
    static inline bool enabled_ = false;
};

}  // namespace engine::render
