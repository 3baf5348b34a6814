#pragma once
// The SDL renderer that draws the current frames, shared by everything that makes GPU resources.
// Each new renderer gets a new generation, so textures made for an old one are made again.

#include <cstdint>

struct SDL_Renderer;

namespace engine::render {

class RenderDevice {
public:
    static SDL_Renderer* Current() { return renderer_; }
    static uint64_t Generation() { return generation_; }

private:
    friend class RenderSystem;
    static void Set(SDL_Renderer* renderer) {
        renderer_ = renderer;
        ++generation_;
    }
    static inline SDL_Renderer* renderer_ = nullptr;
    static inline uint64_t generation_ = 0;
};

}  // namespace engine::render
