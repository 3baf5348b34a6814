#pragma once
// An RGBA picture to draw programmer art into: rectangles, discs, gradients, hills and text.

#include <cstdint>
#include <string>
#include <vector>

struct Rgb {
    float r, g, b;
    static Rgb Mix(Rgb a, Rgb b, float t) { return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t}; }
};

class Canvas {
public:
    Canvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    const uint8_t* data() const { return pixels_.data(); }

    void Blend(int x, int y, Rgb c, float alpha);
    void VerticalGradient(Rgb top, Rgb bottom);
    void Rect(float x, float y, float w, float h, Rgb c, float alpha = 1);
    void Disc(float cx, float cy, float radius, Rgb c, float alpha = 1);
    // Ground under y = base + amplitude * sin(x * frequency + phase).
    void Hills(float base, float amplitude, float frequency, float phase, Rgb c);
    // Text centred on (cx, cy), from the TTF at fontPath; nothing when the font is missing.
    void Text(const std::string& text, const std::string& fontPath, int size, float cx, float cy, Rgb c, float alpha);
    void Fade(Rgb c, float alpha);

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
};
