#include "engine/render/PixelImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <fstream>

namespace engine::render {

Color32 Color32::From(const Color& c) {
    auto q = [](float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {q(c.r), q(c.g), q(c.b), q(c.a)};
}

PixelImage::PixelImage(int width, int height, Color32 fill)
    : width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * height_, fill) {}

void PixelImage::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void PixelImage::FillRect(int x, int y, int w, int h, Color32 c) {
    int x0 = std::max(0, x), y0 = std::max(0, y);
    int x1 = std::min(width_, x + w), y1 = std::min(height_, y + h);
    for (int yy = y0; yy < y1; ++yy)
        for (int xx = x0; xx < x1; ++xx) pixels_[static_cast<size_t>(yy) * width_ + xx] = c;
}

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
            auto mix = [&](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * s.a + b * (255 - s.a) + 127) / 255); };
            d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), static_cast<uint8_t>(s.a + (d.a * (255 - s.a) + 127) / 255)};
        }
    }
}

PixelImage PixelImage::FromSurface(SDL_Surface* surface) {
    PixelImage img;
    if (!surface) return img;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return img;
    img = PixelImage(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.pixels_.data() + static_cast<size_t>(y) * rgba->w,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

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
    unsigned char h[24] = {};
    in.read(reinterpret_cast<char*>(h), sizeof h);
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (in.gcount() < 24 || std::memcmp(h, kSignature, 8) != 0 || std::memcmp(h + 12, "IHDR", 4) != 0) {
        error = path + ": byte 0: not a PNG file";
        return false;
    }
    auto be32 = [&](int at) { return (uint32_t{h[at]} << 24) | (uint32_t{h[at + 1]} << 16) | (uint32_t{h[at + 2]} << 8) | h[at + 3]; };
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

bool PixelImage::SavePng(const std::string& path, std::string& error) const {
    SDL_Surface* s = ToSurface();
    if (!s) {
        error = path + ": cannot make a surface: " + SDL_GetError();
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        error = path + ": cannot write the PNG: " + IMG_GetError();
        return false;
    }
    return true;
}

}  // namespace engine::render
