#pragma once
// A texture that cameras draw into (Camera::SetTargetTexture) and sprites can show.

#include <optional>

#include "engine/render/Texture.h"

namespace engine::render {

class RenderTexture final : public Texture {
public:
    RenderTexture(int width, int height, std::string name = "RenderTexture");

    SDL_Texture* Get() override;
    // Reads the pixels back from the renderer (for tests and captures); empty without a renderer.
    PixelImage ReadPixels();
};

}  // namespace engine::render
