// Image bytes from outside (downloaded promotion images) on any input: decoding must never crash
// nor allocate past the side limit, a refusal always names the image, and a decoded image lies
// within the limits.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "engine/render/PixelImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::render::PixelImage;
    std::string error;
    auto image = PixelImage::Decode(std::span<const uint8_t>(data, size), "still", 1u << 20, error);
    if (!image) {
        if (error.rfind("still: ", 0) != 0) std::abort();
        return 0;
    }
    if (image->empty() || image->width() > PixelImage::kMaxSide || image->height() > PixelImage::kMaxSide) std::abort();
    return 0;
}
