/*
 * Provides a texture that cameras draw into and that can be read back as an image. The constructor
 * only clamps the size; Get makes the SDL texture on first use and again once the held one is no
 * longer valid, and what was drawn before is then gone.
 */
#include "engine/render/RenderTexture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderDevice.h"

namespace engine::render {

WOODHEW_TYPE(RenderTexture, "Engine.Rendering.RenderTexture") {}

RenderTexture::RenderTexture(int width, int height, std::string name)
    : Texture(std::clamp(width, 1, PixelImage::kMaxSide), std::clamp(height, 1, PixelImage::kMaxSide), std::move(name)) {}

SDL_Texture* RenderTexture::Get() {
    if (SDL_Texture* t = main_.Valid()) return t;
    SDL_Renderer* r = RenderDevice::Current();
    // The stale pointer is dropped, not destroyed, because SDL frees textures together with their
    // renderer.
    main_.texture = nullptr;
    main_.generation = RenderDevice::Generation();
    if (!r) return nullptr;
    main_.texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_TARGET, width_, height_);
    if (!main_.texture) {
        Log::Error(std::string("Cannot make a render texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(main_.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(main_.texture, SDL_ScaleModeNearest);
    // A new target starts transparent.
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    // Get may run in the middle of drawing, so the target bound before is put back after the
    // clear.
    SDL_SetRenderTarget(r, main_.texture);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, previous);
    return main_.texture;
}

PixelImage RenderTexture::ReadPixels() {
    SDL_Renderer* r = RenderDevice::Current();
    SDL_Texture* t = Get();
    // Without a renderer or texture the caller gets an empty image.
    if (!r || !t) return {};
    PixelImage img(width_, height_);
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    SDL_SetRenderTarget(r, t);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.data(), width_ * 4);
    SDL_SetRenderTarget(r, previous);
    return img;
}

}  // namespace engine::render
