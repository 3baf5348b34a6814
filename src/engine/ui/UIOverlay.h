#pragma once
// Immediate-mode drawing over everything (debug boxes and labels): calls made during a frame are
// drawn at the end of that frame, on top of the canvases, in screen pixels from the bottom-left.

#include <string>

#include "engine/core/Math.h"

struct SDL_Renderer;

namespace engine::ui {

class UIOverlay {
public:
    static void Box(const Rect& screenRect, Color color);
    static void WireBox(const Rect& screenRect, Color color, float thickness = 1);
    static void Label(Vec2 screenPosition, std::string text, Color color = Color::White(), int fontSize = 14);

    // Engine side.
    static void Render(SDL_Renderer* renderer, int screenHeight);
    static void EndFrame();
    static size_t pendingCount();
};

}  // namespace engine::ui
