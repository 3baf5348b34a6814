#pragma once
// The size of what the game draws to: the window's drawable area, or the off-screen target when
// headless. Screen points are pixels from the bottom-left corner, y up.

namespace engine::render {

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static bool fullScreen() { return fullScreen_; }
    // Full screen at the desktop's resolution, or back to the window (no effect when headless).
    static void SetFullScreen(bool on);

private:
    friend class RenderSystem;
    static inline int width_ = 960;
    static inline int height_ = 540;
    static inline bool fullScreen_ = false;
};

}  // namespace engine::render
