/*
 * Keeps a picture in memory and makes GPU copies of it on demand, one plain and one white. Each
 * copy remembers the renderer generation it was made for; when that no longer matches, Get and
 * Silhouette upload again from the kept pixels.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderDevice.h"

namespace engine::render {

WOODHEW_TYPE(Texture, "Engine.Rendering.Texture") {}
namespace {

SDL_Texture* Upload(const PixelImage& image) {
    SDL_Renderer* r = RenderDevice::Current();
    if (!r || image.empty()) return nullptr;
    SDL_Surface* s = image.ToSurface();
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    // SDL has copied the pixels into the texture, so the surface is freed whether or not that
    // worked.
    SDL_FreeSurface(s);
    if (!t) {
        Log::Error(std::string("Cannot upload a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}

}  // namespace

// A handle from an earlier renderer counts as missing and must not be passed to SDL.
SDL_Texture* Texture::GpuCopy::Valid() const {
    return (texture && generation == RenderDevice::Generation()) ? texture : nullptr;
}

void Texture::GpuCopy::Release() {
    // Textures of a renderer that is gone were freed with it.
    if (texture && generation == RenderDevice::Generation() && RenderDevice::Current()) SDL_DestroyTexture(texture);
    texture = nullptr;
}

// Width and height are declared before image_ and so are read before the pixels are moved out;
// keep that member order.
Texture::Texture(PixelImage image, std::string name)
    : width_(image.width()), height_(image.height()), image_(std::move(image)) {
    SetName(std::move(name));
}

Texture::Texture(int width, int height, std::string name) : width_(width), height_(height) { SetName(std::move(name)); }

Texture::~Texture() {
    main_.Release();
    silhouette_.Release();
}

std::shared_ptr<Texture> Texture::Load(const std::string& pngPath, std::string& error) {
    auto image = PixelImage::LoadPng(pngPath, error);
    if (!image) return nullptr;
    return std::make_shared<Texture>(std::move(*image), pngPath);
}

SDL_Texture* Texture::Get() {
    if (SDL_Texture* t = main_.Valid()) return t;
    // A failed upload stores null, so the next call tries again.
    main_.texture = Upload(image_);
    main_.generation = RenderDevice::Generation();
    return main_.texture;
}

SDL_Texture* Texture::Silhouette() {
    if (SDL_Texture* t = silhouette_.Valid()) return t;
    if (image_.empty()) return nullptr;
    // Works on a copy, as image_ must keep its colours for later uploads by Get.
    PixelImage white = image_;
    Color32* p = white.data();
    for (size_t i = 0, n = static_cast<size_t>(white.width()) * white.height(); i < n; ++i) p[i] = {255, 255, 255, p[i].a};
    silhouette_.texture = Upload(white);
    silhouette_.generation = RenderDevice::Generation();
    return silhouette_.texture;
}

}  // namespace engine::render
