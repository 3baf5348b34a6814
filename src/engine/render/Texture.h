#pragma once
// A texture: pixels kept in memory, uploaded to the current renderer when first drawn (and again
// after the renderer changed). Nearest-neighbour sampling keeps pixel art crisp.

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/render/PixelImage.h"

struct SDL_Texture;
struct SDL_Renderer;

namespace engine::render {

class Texture : public Object {
public:
    explicit Texture(PixelImage image, std::string name = "Texture");
    ~Texture() override;

    static std::shared_ptr<Texture> Load(const std::string& pngPath, std::string& error);

    int width() const { return width_; }
    int height() const { return height_; }
    // The pixels (empty for render targets, whose pixels live on the GPU only).
    const PixelImage& image() const { return image_; }

    // The renderer's copy, made on demand; null without a renderer.
    virtual SDL_Texture* Get();
    // White with the same alpha, for flash silhouettes and masks; null when not available.
    SDL_Texture* Silhouette();

protected:
    Texture(int width, int height, std::string name);
    struct GpuCopy {
        SDL_Texture* texture = nullptr;
        uint64_t generation = 0;
        SDL_Texture* Valid() const;
        void Release();
    };
    int width_ = 0;
    int height_ = 0;
    GpuCopy main_;

private:
    PixelImage image_;
    GpuCopy silhouette_;
};

}  // namespace engine::render
