// The hazards: the kill box's editor overlay, spikes, water, a thorn bush, the knock-back spring
// pad, the wall cannon and its ball, and four frames of an explosion; 32 pixels per unit.

#include <cmath>
#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr int kUnit = 32;
constexpr Color32 kDangerRed{230, 40, 30, 255};
constexpr Color32 kWaterBlue{60, 130, 220, 200};
constexpr Color32 kWaterLight{150, 200, 255, 220};
constexpr Color32 kIron{70, 72, 84, 255};
constexpr Color32 kIronLight{120, 124, 140, 255};
constexpr Color32 kFire{255, 160, 40, 255};
constexpr Color32 kFireCore{255, 240, 150, 255};
constexpr Color32 kSmoke{90, 90, 96, 200};

PixelImage KillOverlay() {
    PixelImage img(kUnit, kUnit, {230, 40, 30, 90});
    Painter p(img);
    // Starting at -32 covers the corner above the main diagonal, which lines starting at 0 would
    // leave bare. The 8-pixel step divides the tile's 32, so the stripes carry on into a
    // neighbouring tile.
    for (int i = -kUnit; i < kUnit; i += 8) p.Line(static_cast<float>(i), kUnit, static_cast<float>(i + kUnit), 0, 2, {230, 40, 30, 160});
    return img;
}

PixelImage Spikes() {
    PixelImage img(kUnit, 16);
    Painter p(img);
    for (int i = 0; i < 4; ++i) {
        const float x = 4 + i * 8.0f;
        // y counts up from the base, one row at a time: y = 0 is a 9-pixel strip on row 14, y = 13
        // a single pixel on row 1. Rows 1 to 3 are the white tip.
        for (int y = 0; y < 14; ++y) p.Rect(static_cast<int>(x - (14 - y) / 3.5f), 15 - y - 1 + 0, static_cast<int>(2 * (14 - y) / 3.5f) + 1, 1, y > 10 ? kWhite : kSteel);
    }
    // Drawn after the spikes, so the plate hides their two lowest rows.
    p.Rect(0, 13, kUnit, 3, kIron);
    p.Outline(kInk);
    return img;
}

PixelImage Water(int frame) {
    PixelImage img(kUnit, kUnit, kWaterBlue);
    Painter p(img);
    for (int x = 0; x < kUnit; ++x) {
        // The crest stays between rows 1 and 4. A frame shifts the wave by 8 * 0.4 = 3.2 radians,
        // about half a period, so the second frame has its crests where the first has troughs.
        const int crest = static_cast<int>(std::lround(2 + 1.5f * std::sin((x + frame * 8) * 0.4f)));
        p.Rect(x, 0, 1, crest, kClear);
        p.Rect(x, crest, 1, 2, kWaterLight);
    }
    return img;
}

PixelImage ThornBush() {
    PixelImage img(kUnit, kUnit);
    Painter p(img);
    p.Disc(16, 20, 11, {40, 100, 50, 255});
    p.Disc(9, 24, 7, {40, 100, 50, 255});
    p.Disc(23, 24, 7, {40, 100, 50, 255});
    for (int i = 0; i < 8; ++i) {
        // 0.785 is about a quarter of pi, so eight thorns go once round. They start at radius 9,
        // inside the 11-pixel disc, so none floats free.
        const float a = i * 0.785f;
        p.Line(16 + std::cos(a) * 9, 20 + std::sin(a) * 9, 16 + std::cos(a) * 14, 20 + std::sin(a) * 14, 2, kPlank);
    }
    p.Outline(kInk);
    return img;
}

PixelImage SpringPad(bool pressed) {
    PixelImage img(kUnit, 20);
    Painter p(img);
    const int top = pressed ? 10 : 2;
    // The coils fill whatever room is left above the base: four when released (y = 5, 8, 11, 14),
    // two when pressed (13, 16).
    for (int y = top + 3; y < 17; y += 3) p.Line(8, static_cast<float>(y), 24, static_cast<float>(y + 1.5f), 2, kSteel);
    p.Rect(4, top, 24, 4, kDangerRed);
    p.Rect(2, 17, 28, 3, kIron);
    p.Outline(kInk);
    return img;
}

PixelImage Cannon() {
    PixelImage img(kUnit, kUnit);
    Painter p(img);
    p.Rect(2, 6, 10, 24, kPlankDark);
    p.Rect(8, 10, 22, 12, kIron);
    p.Rect(26, 8, 5, 16, kIronLight);
    p.Disc(12, 24, 6, kIron);
    p.Outline(kInk);
    return img;
}

PixelImage Ball() {
    PixelImage img(12, 12);
    Painter p(img);
    p.Disc(6, 6, 5, kIron);
    p.Disc(4.5f, 4.5f, 1.5f, kIronLight);
    p.Outline(kInk);
    return img;
}

PixelImage Explosion(int frame) {
    PixelImage img(96, 96);
    Painter p(img);
    // Radii 14, 24 and 34 for the three fire frames; the fourth draws smoke at fixed sizes
    // instead.
    const float r = 14 + frame * 10.0f;
    if (frame < 3) {
        p.Disc(48, 48, r, frame == 0 ? kFireCore : kFire);
        p.Disc(48, 48, r * 0.55f, kFireCore);
    } else {
        p.Disc(36, 40, 16, kSmoke);
        p.Disc(58, 44, 18, kSmoke);
        p.Disc(48, 60, 14, kSmoke);
    }
    return img;
}

}  // namespace

bool WriteHazards(const std::string& dir, std::string& error) {
    SheetBuilder sheet("hazards", kUnit);
    sheet.Add("kill_overlay", KillOverlay());
    // The {0.5, 0} pivot puts the sprite's origin at its bottom centre, for things that stand on
    // the ground.
    sheet.Add("spikes", Spikes(), {0.5f, 0});
    for (int f = 0; f < 2; ++f) sheet.Add("water_" + std::to_string(f), Water(f));
    sheet.Add("thorn_bush", ThornBush(), {0.5f, 0});
    sheet.Add("spring_pad", SpringPad(false), {0.5f, 0});
    sheet.Add("spring_pad_pressed", SpringPad(true), {0.5f, 0});
    sheet.Add("cannon", Cannon());
    sheet.Add("cannon_ball", Ball());
    for (int f = 0; f < 4; ++f) sheet.Add("explosion_" + std::to_string(f), Explosion(f));
    return sheet.Write(dir, error);
}

}  // namespace artgen
