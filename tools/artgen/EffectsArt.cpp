// The frame effects and the level backgrounds. Background layers are 320 pixels (20 units) wide
// and repeat seamlessly, so a parallax layer of three copies never shows an edge.

#include <cmath>
#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr float kPi = 3.14159265f;

Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// --- effects ---

// A puff of dust kicked up at the feet: grows, then thins out. 24x12, pivot at the bottom.
PixelImage Dust(int frame) {
    PixelImage img(24, 12);
    Painter p(img);
    const Color32 dust{222, 206, 170, 255};
    const Color32 thin{222, 206, 170, 150};
    const float spread = 3.0f + frame * 2.5f;
    const float r = frame < 2 ? 2.5f + frame : 3.5f - (frame - 2) * 0.8f;
    for (int side = -1; side <= 1; side += 2) {
        p.Disc(12 + side * spread, 9 - frame * 0.7f, r, frame < 3 ? dust : thin);
        p.Disc(12 + side * spread * 0.5f, 10 - frame * 0.4f, r * 0.7f, thin);
    }
    return img;
}

// A punch flash: a burst of rays in one of three shapes, bright then fading. 24x24.
PixelImage Punch(int variant, int frame) {
    PixelImage img(24, 24);
    Painter p(img);
    const Color32 core = frame == 0 ? kWhite : Color32{255, 240, 160, 255};
    const Color32 ray = frame < 2 ? kFlower : Color32{255, 214, 64, 140};
    const int rays = 5 + variant * 2;
    const float length = 6 + frame * 3.0f;
    for (int i = 0; i < rays; ++i) {
        const float a = (i + variant * 0.3f) * 2 * kPi / rays;
        const float inner = 2 + frame * 2.0f;
        p.Line(12 + inner * std::cos(a), 12 + inner * std::sin(a), 12 + length * std::cos(a), 12 + length * std::sin(a),
               frame < 2 ? 2.0f : 1.0f, ray);
    }
    if (frame < 2) p.Disc(12, 12, 4.0f - frame * 1.5f, core);
    return img;
}

// --- backgrounds ---

struct BackgroundLook {
    Color32 far, farTop, near, nearTop;
    float farHills, nearHills;  // hill heights in pixels
    bool trees;
};

const BackgroundLook kLooks[] = {
    {{120, 170, 120, 255}, {150, 195, 140, 255}, {60, 120, 70, 255}, {80, 150, 80, 255}, 40, 28, true},   // 0 forest
    {{96, 80, 80, 255}, {120, 100, 96, 255}, {60, 48, 50, 255}, {84, 66, 64, 255}, 56, 36, false},         // 1 quarry
    {{170, 190, 220, 255}, {235, 240, 250, 255}, {110, 130, 170, 255}, {220, 228, 240, 255}, 70, 30, true},  // 2 mountains
    {{110, 160, 200, 255}, {140, 190, 220, 255}, {70, 130, 90, 255}, {96, 160, 100, 255}, 30, 22, true},   // 3 menu
};

// A band of periodic hills along the bottom of a 320x180 layer, lit on top.
PixelImage Hills(const BackgroundLook& look, bool near, unsigned seed) {
    constexpr int w = 320, h = 180;
    PixelImage img(w, h);
    Painter p(img);
    const float height = near ? look.nearHills : look.farHills;
    const float base = near ? 150 : 120;
    const Color32 body = near ? look.near : look.far;
    const Color32 top = near ? look.nearTop : look.farTop;
    for (int x = 0; x < w; ++x) {
        const float t = x * 2 * kPi / w;  // whole periods over the width: the layer tiles
        const float crest = base - height * (0.55f + 0.3f * std::sin(t * (near ? 3 : 2) + seed) +
                                             0.15f * std::sin(t * (near ? 7 : 5) + seed * 2));
        const int y0 = static_cast<int>(crest);
        for (int y = std::max(0, y0); y < h; ++y)
            img.Set(x, y, y < y0 + 3 ? top : Mix(body, kInk, std::max(0.0f, (y - base + height) / 500.0f)));
    }
    if (look.trees) {
        const int count = near ? 8 : 12;
        for (int i = 0; i < count; ++i) {
            // Whole trees only: one cut by the layer's edge would show a seam where copies meet.
            const int x = 14 + (i * (w - 40)) / count + static_cast<int>((seed * 37 + i * 53) % 12);
            const float crestT = x * 2 * kPi / w;
            const float ground = base - height * (0.55f + 0.3f * std::sin(crestT * (near ? 3 : 2) + seed) +
                                                  0.15f * std::sin(crestT * (near ? 7 : 5) + seed * 2));
            const float size = near ? 14 : 9;
            p.Rect(x - 1, static_cast<int>(ground - size * 0.6f), 3, static_cast<int>(size * 0.8f), Mix(body, kInk, 0.4f));
            p.Disc(static_cast<float>(x), ground - size * 1.2f, size * 0.7f, Mix(body, kInk, near ? 0.25f : 0.1f));
        }
    }
    return img;
}

// A tiling pattern for the menu backdrop: soft diagonal stripes of leaves. 64x64.
PixelImage MenuPattern() {
    PixelImage img(64, 64, {86, 140, 96, 255});
    Painter p(img);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) p.Disc(8 + i * 16.0f + (j % 2) * 8, 8 + j * 16.0f, 3, {110, 168, 112, 255});
    return img;
}

}  // namespace

bool WriteEffects(const std::string& dir, std::string& error) {
    SheetBuilder sheet("effects", 32);
    for (int f = 0; f < 4; ++f) sheet.Add("jump_dust_" + std::to_string(f), Dust(f), {0.5f, 0});
    for (int v = 0; v < 3; ++v)
        for (int f = 0; f < 3; ++f) sheet.Add("punch_" + std::to_string(v) + "_" + std::to_string(f), Punch(v, f));
    return sheet.Write(dir, error);
}

bool WriteBackgrounds(const std::string& dir, std::string& error) {
    SheetBuilder sheet("backgrounds", 16);
    for (int id = 0; id < 4; ++id) {
        sheet.Add("bg" + std::to_string(id) + "_far", Hills(kLooks[id], false, static_cast<unsigned>(id * 3 + 1)));
        sheet.Add("bg" + std::to_string(id) + "_near", Hills(kLooks[id], true, static_cast<unsigned>(id * 5 + 2)));
    }
    sheet.Add("menu_pattern", MenuPattern());
    return sheet.Write(dir, error);
}

}  // namespace artgen
