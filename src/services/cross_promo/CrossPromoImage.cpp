/*
 * Turns an asset's image bytes into a texture in two steps, first a decoded pixel image and then
 * the texture that takes it over; when the first step fails there is no texture.
 */
#include "services/cross_promo/CrossPromoImage.h"

#include "engine/net/HttpRequest.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"

namespace wrenly::CrossPromo {

std::shared_ptr<engine::render::Texture> CrossPromoImage::Decode(const Content::ContentAsset& asset, std::string& error) {
    const std::string& name = asset.Id;
    // Bytes may be null as well as empty, and it is dereferenced below.
    if (!asset.Bytes || asset.Bytes->empty()) {
        error = name + ": no image bytes";
        return nullptr;
    }
    auto image = engine::render::PixelImage::Decode(*asset.Bytes, name, engine::net::HttpRequest::kDefaultMaxBytes, error);
    if (!image) return nullptr;
    return std::make_shared<engine::render::Texture>(std::move(*image), asset.Id);
}

}  // namespace wrenly::CrossPromo
