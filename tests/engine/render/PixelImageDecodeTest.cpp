// Image bytes held in memory, as downloads bring them: the formats, and every refusal before the
// decoder allocates.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PixelImage.h"

namespace {

using engine::render::PixelImage;
using Bytes = std::vector<uint8_t>;

// Reads a whole sample file from the source tree. A file that cannot be opened gives an empty
// vector and no error here, so it shows up later as a refused decode. Binary mode keeps the bytes
// unchanged on platforms that translate line ends.
Bytes ReadSeed(const std::string& name) {
    std::ifstream in(std::string(WOODHEW_SOURCE_DIR) + "/tests/fuzz/seeds/fuzz_image_decode/" + name, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Writes v with its highest byte first, as PNG stores numbers: 100000 becomes 00 01 86 A0. The
// caller must make sure that four bytes exist from at onwards.
void PutBe32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<uint8_t>(v >> (24 - 8 * i));
}

TEST(PixelImageDecode, ReadsEachFormatAtItsSize) {
    struct Case {
        const char* seed;
        int width, height;
    } cases[] = {{"still.png", 6, 4}, {"tiny.gif", 2, 2}, {"tiny.bmp", 2, 2}};
    for (const Case& c : cases) {
        std::string error;
        auto image = PixelImage::Decode(ReadSeed(c.seed), c.seed, 1 << 20, error);
        ASSERT_TRUE(image) << error;
        EXPECT_EQ(image->width(), c.width) << c.seed;
        EXPECT_EQ(image->height(), c.height) << c.seed;
    }
    std::string error;
    auto png = PixelImage::Decode(ReadSeed("still.png"), "still", 1 << 20, error);
    EXPECT_EQ(png->At(1, 2), (engine::render::Color32{40, 120, 120, 255}));
}

TEST(PixelImageDecode, RefusesBeforeDecodingAndNamesTheImage) {
    Bytes png = ReadSeed("still.png");
    Bytes huge = png;
    // The width follows the 8-byte signature and the chunk's 4-byte length and 4-byte type, hence
    // offset 16. The height stays 4, which gives the 100000x4 in the expected message.
    PutBe32(huge, 16, 100000);  // the header's width
    // Forty bytes keep the signature and the complete 33-byte header chunk, so the size is
    // readable and the failure comes from the missing image data.
    Bytes cut(png.begin(), png.begin() + 40);
    struct Case {
        const char* name;
        Bytes bytes;
        size_t limit;
        std::string error;
    } cases[] = {
        {"too many bytes", png, 10, "promo: " + std::to_string(png.size()) + " bytes is more than the limit of 10"},
        {"huge header", huge, 1 << 20, "promo: image size 100000x4 is outside 1..8192"},
        {"not an image", Bytes{'h', 'e', 'l', 'l', 'o'}, 1 << 20, "promo: byte 0: not a PNG, GIF, JPEG or BMP image"},
        {"empty", Bytes{}, 1 << 20, "promo: byte 0: not a PNG"},
        {"cut short", cut, 1 << 20, "promo: cannot read the PNG image: "},
        {"broken", ReadSeed("broken-still.png"), 1 << 20, "promo: "},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(PixelImage::Decode(c.bytes, "promo", c.limit, error)) << c.name;
        // Compares just the start of the message, so a case can leave out the decoder's own
        // wording after the prefix.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.name << ": " << error;
    }
}

}  // namespace
