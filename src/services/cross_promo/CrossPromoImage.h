#pragma once
// A cached image asset's bytes as a texture. The bytes came from outside: they are decoded within
// the image side limit and the download's byte limit.

#include <memory>
#include <string>

#include "services/content_cache/ContentAsset.h"

namespace engine::render {
class Texture;
}

namespace wrenly::CrossPromo {

class CrossPromoImage {
public:
    // None, with the reason naming the asset, when the bytes do not decode.
    static std::shared_ptr<engine::render::Texture> Decode(const Content::ContentAsset& asset, std::string& error);
};

}  // namespace wrenly::CrossPromo
