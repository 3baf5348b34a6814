/*
 * Holds an RGBA image in memory, edits it on the CPU and converts it to and from SDL surfaces and
 * image files. Pixels are stored row by row without padding, so (x, y) is at y * width + x. Both
 * loaders check the size in the file's header before decoding, check the decoded surface again and
 * pass it through FromSurface. They report failure with an empty optional and a message in error,
 * which success leaves untouched.
 */
#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine::render {

Color32 Color32::From(const Color& c) {
    // Adding 0.5 before the cut rounds to nearest: 0.5 becomes 128, and 1.0 gives 255.5, cut to
    // 255.
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

// Negative sides become 0. Members are initialised in the order they are declared, so width_ and
// height_ must be declared before pixels_, which uses them.
PixelImage::PixelImage(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void PixelImage::Set(int x, int y, Color32 c) {
    // Points outside the image are ignored, so callers can draw across the edges.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void PixelImage::FillRect(int x, int y, int w, int h, Color32 c) {
    // Clips to the image: x -2 with width 5 fills columns 0 to 2, and a negative size leaves the
    // loops empty. Pixels are replaced, not blended.
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) pixels_[static_cast<size_t>(yy) * width_ + xx] = c;
}

// Blends src over this image with its top left corner at (x, y), skipping whatever falls outside.
// Clear pixels are skipped and opaque ones copied, so only partial alpha needs the arithmetic.
void PixelImage::Blit(const PixelImage& src, int x, int y) {
    for (int sy = 0; sy < src.height(); ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height_) continue;
        for (int sx = 0; sx < src.width(); ++sx) {
            int dx = x + sx;
            if (dx < 0 || dx >= width_) continue;
            Color32 s = src.At(sx, sy);
            if (s.a == 0) continue;
            Color32& d = pixels_[static_cast<size_t>(dy) * width_ + dx];
            if (s.a == 255) {
                d = s;
                continue;
            }
            // Adding 127 rounds the division by 255. Source 200 at alpha 128 over 100 gives (25600
            // + 12700 + 127) / 255 = 150.
            auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * s.a + b * (255 - s.a) + 127) / 255); };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(s.a + (d.a * (255 - s.a) + 127) / 255)};
        }
    }
}

// Leaves the given surface to its caller and frees only its own converted copy. A null surface or
// a failed conversion gives an empty image, which the loaders test for.
PixelImage PixelImage::FromSurface(SDL_Surface* surface) {
    PixelImage img;
    if (!surface) return img;
    // RGBA32 means the bytes lie as r, g, b, a in memory on any byte order, so whole rows can be
    // copied into Color32 pixels.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return img;
    img = PixelImage(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be larger than width times 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.pixels_.data() + static_cast<size_t>(y) * rgba->w,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

// The caller must free the returned surface. An empty image gives a surface of at least 1x1, to
// which no pixels are copied.
SDL_Surface* PixelImage::ToSurface() const {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width_), std::max(1, height_), 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < height_; ++y)
        std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch,
                    pixels_.data() + static_cast<size_t>(y) * width_, static_cast<size_t>(width_) * 4);
    SDL_UnlockSurface(s);
    return s;
}

namespace {

// The decoder allocates the whole image from the header's size, so the size is checked first.
bool CheckPngHeader(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the file";
        return false;
    }
    // The 24 bytes are the signature (8), the chunk length (4), the IHDR tag (4), then width and
    // height (4 each).
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() < 24 || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) {
        error = path + ": byte 0: not a PNG file";
        return false;
    }
    auto be32 = [&](int at) { return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) | h[at + 3]; };
    // PNG sizes are big-endian: 00 00 01 00 is 256. Unsigned values keep huge sizes from turning
    // negative and slipping under the limit.
    uint32_t w = be32(16), hgt = be32(20);
    if (w == 0 || hgt == 0 || w > static_cast<uint32_t>(PixelImage::kMaxSide) || hgt > static_cast<uint32_t>(PixelImage::kMaxSide)) {
        error = path + ": byte 16: image size " + std::to_string(w) + "x" + std::to_string(hgt) + " is outside 1.." +
                std::to_string(PixelImage::kMaxSide);
        return false;
    }
    return true;
}

}  // namespace

std::optional<PixelImage> PixelImage::LoadPng(const std::string& path, std::string& error) {
    if (!CheckPngHeader(path, error)) return std::nullopt;
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
        error = path + ": cannot read the image: " + IMG_GetError();
        return std::nullopt;
    }
    // IMG_Load opens the path a second time, so the size it actually decoded is checked as well.
    if (s->w <= 0 || s->h <= 0 || s->w > kMaxSide || s->h > kMaxSide) {
        error = path + ": image size " + std::to_string(s->w) + "x" + std::to_string(s->h) + " is outside 1.." +
                std::to_string(kMaxSide);
        SDL_FreeSurface(s);
        return std::nullopt;
    }
    PixelImage img = FromSurface(s);
    SDL_FreeSurface(s);
    if (img.empty()) {
        error = path + ": cannot convert the image to RGBA";
        return std::nullopt;
    }
    return img;
}

namespace {

uint32_t Be16(const uint8_t* p) { return (uint32_t{p[0]} << 8) | p[1]; }
uint32_t Be32(const uint8_t* p) { return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3]; }
uint32_t Le16(const uint8_t* p) { return uint32_t{p[0]} | (uint32_t{p[1]} << 8); }
// Signed, because a BMP stored from the top row down has a negative height.
int32_t Le32(const uint8_t* p) {
    return static_cast<int32_t>(uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24));
}

struct Header {
    const char* type = nullptr;  // SDL_image's name of the format
    // 64 bits hold both the full unsigned range of PNG sizes and the negated smallest BMP height.
    int64_t width = 0, height = 0;
};

// The decoders allocate from the size their header gives, so it is read here first. A JPEG's size
// sits in its first start-of-frame segment.
bool ReadHeader(std::span<const uint8_t> b, Header& h, std::string& error) {
    static const uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0 && std::memcmp(b.data() + 12, "IHDR", 4) == 0) {
        h = {"PNG", Be32(&b[16]), Be32(&b[20])};
        return true;
    }
    if (b.size() >= 10 && (std::memcmp(b.data(), "GIF87a", 6) == 0 || std::memcmp(b.data(), "GIF89a", 6) == 0)) {
        h = {"GIF", Le16(&b[6]), Le16(&b[8])};
        return true;
    }
    if (b.size() >= 26 && b[0] == 'B' && b[1] == 'M') {
        int64_t height = Le32(&b[22]);
        h = {"BMP", Le32(&b[18]), height < 0 ? -height : height};
        return true;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        size_t at = 2;
        // Each segment is 0xFF, a marker and a two-byte length that counts itself but not the
        // marker. From byte 2, a length of 16 leads to byte 20.
        while (at + 4 <= b.size()) {
            if (b[at] != 0xFF) break;
            uint8_t marker = b[at + 1];
            // Extra 0xFF bytes may pad the space before a marker, so step one byte and look again.
            if (marker == 0xFF) {
                ++at;
                continue;
            }
            uint32_t length = Be16(&b[at + 2]);
            // C4, C8 and CC lie in the same range but do not start a frame.
            bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
            if (startOfFrame) {
                if (at + 9 > b.size()) break;
                // After marker, length and one precision byte comes the height, then the width,
                // which is why 9 bytes are needed.
                h = {"JPG", Be16(&b[at + 7]), Be16(&b[at + 5])};
                return true;
            }
            // A length below 2 can't even cover its own field, so the data is broken.
            if (length < 2) break;
            at += 2 + length;
        }
        error = "byte " + std::to_string(at) + ": a JPEG image without a readable frame size";
        return false;
    }
    error = "byte 0: not a PNG, GIF, JPEG or BMP image";
    return false;
}

}  // namespace

std::optional<PixelImage> PixelImage::Decode(std::span<const uint8_t> bytes, const std::string& name, size_t maxBytes,
                                             std::string& error) {
    // The limits are tested from cheapest to dearest: byte count, header, image size, and only
    // then the decoder.
    if (bytes.size() > maxBytes) {
        error = name + ": " + std::to_string(bytes.size()) + " bytes is more than the limit of " + std::to_string(maxBytes);
        return std::nullopt;
    }
    Header h;
    std::string why;
    if (!ReadHeader(bytes, h, why)) {
        error = name + ": " + why;
        return std::nullopt;
    }
    if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide) {
        error = name + ": image size " + std::to_string(h.width) + "x" + std::to_string(h.height) + " is outside 1.." +
                std::to_string(kMaxSide);
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_image close rw, on failure too, so it is not closed here. The stream reads
    // the caller's bytes in place, and they must stay valid until this returns.
    SDL_Surface* s = rw ? IMG_LoadTyped_RW(rw, 1, h.type) : nullptr;
    if (!s) {
        error = name + ": cannot read the " + h.type + " image: " + IMG_GetError();
        return std::nullopt;
    }
    // The decoder reads the size for itself, so its result is held to the same limit as the
    // header's.
    if (s->w <= 0 || s->h <= 0 || s->w > kMaxSide || s->h > kMaxSide) {
        error = name + ": image size " + std::to_string(s->w) + "x" + std::to_string(s->h) + " is outside 1.." +
                std::to_string(kMaxSide);
        SDL_FreeSurface(s);
        return std::nullopt;
    }
    PixelImage img = FromSurface(s);
    SDL_FreeSurface(s);
    if (img.empty()) {
        error = name + ": cannot convert the image to RGBA";
        return std::nullopt;
    }
    return img;
}

bool PixelImage::SavePng(const std::string& path, std::string& error) const {
    SDL_Surface* s = ToSurface();
    if (!s) {
        error = path + ": cannot make a surface: " + SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    // Freed before the result is tested, so both outcomes release the surface.
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = path + ": cannot write the PNG: " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine::render
