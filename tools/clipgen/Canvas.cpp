/*
 * Paints into an opaque RGBA buffer of 8-bit channels. Every shape ends up in Blend, which alone
 * writes pixels after construction, clips to the picture and mixes by alpha, so the shapes may
 * hang over the edges. Later calls cover earlier ones, so a scene is drawn from back to front.
 */
#include "Canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

// Every byte starts at 255, so a new canvas is opaque white.
Canvas::Canvas(int width, int height) : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4, 255) {}

void Canvas::Blend(int x, int y, Rgb c, float alpha) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || alpha <= 0) return;
    alpha = std::min(alpha, 1.0f);
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float src[3] = {c.r, c.g, c.b};
    for (int i = 0; i < 3; ++i) {
        // Colour channels are floats in 0..1 and are clamped before mixing. White at alpha 0.25
        // over a black pixel gives 63.75, stored as 64.
        float v = p[i] / 255.0f * (1 - alpha) + std::clamp(src[i], 0.0f, 1.0f) * alpha;
        p[i] = static_cast<uint8_t>(std::lround(v * 255));
    }
    p[3] = 255;
}

void Canvas::VerticalGradient(Rgb top, Rgb bottom) {
    for (int y = 0; y < height_; ++y) {
        // Dividing by height - 1 makes the first row exactly top and the last exactly bottom.
        Rgb c = Rgb::Mix(top, bottom, static_cast<float>(y) / static_cast<float>(height_ - 1));
        for (int x = 0; x < width_; ++x) Blend(x, y, c, 1);
    }
}

void Canvas::Rect(float x, float y, float w, float h, Rgb c, float alpha) {
    // Rounds outwards to whole pixels, without soft edges: x = 1.5 and w = 2 fill columns 1, 2 and
    // 3 completely.
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
    for (int py = std::max(y0, 0); py < std::min(y1, height_); ++py)
        for (int px = std::max(x0, 0); px < std::min(x1, width_); ++px) Blend(px, py, c, alpha);
}

void Canvas::Disc(float cx, float cy, float radius, Rgb c, float alpha) {
    int x0 = static_cast<int>(cx - radius - 1), x1 = static_cast<int>(cx + radius + 1);
    int y0 = static_cast<int>(cy - radius - 1), y1 = static_cast<int>(cy + radius + 1);
    for (int y = std::max(y0, 0); y <= std::min(y1, height_ - 1); ++y)
        for (int x = std::max(x0, 0); x <= std::min(x1, width_ - 1); ++x) {
            // Measured from the pixel's centre, hence the half. A centre lying exactly on the
            // radius gets half cover.
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            float cover = std::clamp(radius - d + 0.5f, 0.0f, 1.0f);  // a soft one-pixel edge
            Blend(x, y, c, cover * alpha);
        }
}

void Canvas::Hills(float base, float amplitude, float frequency, float phase, Rgb c) {
    for (int x = 0; x < width_; ++x) {
        float top = base + amplitude * std::sin(static_cast<float>(x) * frequency + phase);
        for (int y = std::max(0, static_cast<int>(top)); y < height_; ++y) Blend(x, y, c, 1);
    }
}

void Canvas::Text(const std::string& text, const std::string& fontPath, int size, float cx, float cy, Rgb c, float alpha) {
    // Starts SDL_ttf on first use, so callers need no setup.
    if (!TTF_WasInit() && TTF_Init() != 0) return;
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), size);
    if (!font) return;
    // Rendered in white because only the alpha is used, as glyph coverage; the colour comes from c
    // in Blend.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    TTF_CloseFont(font);
    if (!s) return;
    // RGBA32 fixes the byte order in memory, so alpha is at offset 3 on any machine.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return;
    int ox = static_cast<int>(cx) - rgba->w / 2, oy = static_cast<int>(cy) - rgba->h / 2;
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch, which may be larger than w * 4.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) Blend(ox + x, oy + y, c, row[x * 4 + 3] / 255.0f * alpha);
    }
    SDL_FreeSurface(rgba);
}

void Canvas::Fade(Rgb c, float alpha) { Rect(0, 0, static_cast<float>(width_), static_cast<float>(height_), c, alpha); }
