#pragma once
// An RGBA image in memory, 8 bits per channel, rows top to bottom: what PNG files load into,
// what the art generator draws into and what screenshots and pixel tests read back.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Surface;

namespace engine::render {

struct Color32 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Color32&) const = default;
    static Color32 From(const Color& c);
    Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
};

class PixelImage {
public:
    // Images larger than this on either side are refused when loaded.
    static constexpr int kMaxSide = 8192;

    PixelImage() = default;
    PixelImage(int width, int height, Color32 fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    Color32 At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    void Set(int x, int y, Color32 c);  // ignores points outside
    void FillRect(int x, int y, int w, int h, Color32 c);
    // Draws another image with alpha blending, clipped to this one.
    void Blit(const PixelImage& src, int x, int y);
    const Color32* data() const { return pixels_.data(); }
    Color32* data() { return pixels_.data(); }

    // PNG through SDL_image; errors name the file.
    static std::optional<PixelImage> LoadPng(const std::string& path, std::string& error);
    // Image bytes held in memory (PNG, GIF, JPEG or BMP; the first frame of a GIF), refused before
    // decoding when larger than maxBytes or than kMaxSide on a side. Errors start with name.
    static std::optional<PixelImage> Decode(std::span<const uint8_t> bytes, const std::string& name, size_t maxBytes,
                                            std::string& error);
    bool SavePng(const std::string& path, std::string& error) const;

    // Copies of and from SDL surfaces of any format.
    static PixelImage FromSurface(SDL_Surface* surface);
    SDL_Surface* ToSurface() const;  // the caller frees it

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<Color32> pixels_;
};

}  // namespace engine::render
