// The world map: level tiles in every state with their unlock, completion and shake frames, the
// cursor outlines, the gate's frames, the best-score cup, the hand pointer, the screen's buttons,
// the elevator rope, path dots, clouds and one backdrop per world.

#include <cmath>
#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
// Tile diameters in pixels. The cursor rings in WriteWorldMap are sized by the literals 80 and 96,
// each 16 more than its tile, so change them together with these.
constexpr int kTile = 64;
constexpr int kBossTile = 80;
constexpr Color32 kGold{255, 200, 40, 255};
constexpr Color32 kGoldDark{196, 140, 20, 255};
constexpr Color32 kLockGrey{110, 110, 122, 255};
constexpr Color32 kBossRed{150, 36, 40, 255};
constexpr Color32 kCursor{255, 235, 4, 255};
constexpr Color32 kSky{120, 190, 235, 255};

Color32 Alpha(Color32 c, uint8_t a) { return {c.r, c.g, c.b, a}; }

// Blends all four channels, alpha included, from a at t = 0 to b at t = 1. The bytes promote to
// int before subtracting, so a falling channel works too: 200 to 100 at 0.25 gives 175. Keep t
// within 0..1, or the result may not fit a byte.
Color32 Mix(Color32 a, Color32 b, float t) {
    auto m = [t](uint8_t x, uint8_t y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

// Draws a padlock around (cx, cy), with every measure multiplied by s. The three steel lines of
// the shackle go first, since the body starts at cy - 3s and covers their feet at cy - 2s; the
// keyhole disc goes on last.
void Padlock(Painter& p, float cx, float cy, float s, Color32 body) {
    p.Line(cx - 6 * s, cy - 2 * s, cx - 6 * s, cy - 9 * s, 3 * s, kSteel);
    p.Line(cx + 6 * s, cy - 2 * s, cx + 6 * s, cy - 9 * s, 3 * s, kSteel);
    p.Line(cx - 6 * s, cy - 10 * s, cx + 6 * s, cy - 10 * s, 3 * s, kSteel);
    p.Rect(static_cast<int>(cx - 10 * s), static_cast<int>(cy - 3 * s), static_cast<int>(20 * s), static_cast<int>(15 * s), body);
    p.Disc(cx, cy + 3 * s, 2.5f * s, kInk);
}

void Star(Painter& p, float cx, float cy, float r, Color32 c) {
    for (int i = 0; i < 5; ++i) {
        // Starts straight up (-90 degrees, as y grows downwards) and turns 144 degrees a step.
        // Five steps make two full turns, so the spokes end up evenly spread, 72 degrees apart.
        const float a = -1.5708f + static_cast<float>(i) * 2.5133f;
        p.Line(cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), r * 0.45f, c);
    }
    // Fills the middle, where the thick spokes meet.
    p.Disc(cx, cy, r * 0.4f, c);
}

// A round stump seen from above: locked (grey, padlock), unlocked (wood) or completed (gold star).
// crack (0..1) opens the padlock; shine (0..1) gilds the wood; dx shifts the drawing (shake).
PixelImage Tile(int size, bool boss, bool locked, bool completed, float crack = 0, float shine = 0, int dx = 0) {
    PixelImage img(size, size);
    Painter p(img);
    // Only the horizontal centre should move with dx, so the locked branch takes it off again as c
    // - dx for y. For size 64 and dx = 4, c is 36 and c - dx is 32, with r = 29.
    const float c = static_cast<float>(size) / 2 + static_cast<float>(dx), r = static_cast<float>(size) / 2 - 3;
    if (locked) {
        const Color32 face = boss ? kBossRed : kLockGrey;
        // As crack grows, the locked face fades towards the plank colours of the unlocked tile, so
        // the unlock frames lead into the wooden stump.
        p.Disc(c, c - dx, r, Mix(face, kPlank, crack));
        p.Disc(c, c - dx, r - 6, Mix(Mix(face, kInk, 0.2f), kPlankDark, crack));
        // The padlock sinks by 20 pixels times crack while its body fades towards kClear: at 0.25
        // it is 5 pixels down, at 0.75 it is 15. At crack = 1 it is not drawn.
        if (crack < 1) Padlock(p, c, c - dx + 2 * crack * 10, boss ? 1.4f : 1.1f, Mix(kFlower, kClear, crack));
    } else {
        // A completed tile is gold already, so shine changes only the wooden one.
        const Color32 face = Mix(completed ? kGold : kPlank, kGold, shine);
        p.Disc(c, c, r, face);
        p.Disc(c, c, r - 6, Mix(completed ? kGoldDark : kPlankDark, kGoldDark, shine));
        // Repeating the face colour inside the darker disc leaves a dark ring 6 pixels wide,
        // between r - 12 and r - 6.
        p.Disc(c, c, r - 12, face);
        // With shine the star appears past the halfway point, so of the frames at 0.25, 0.5 and
        // 0.75 only the last shows it.
        if (completed || shine > 0.5f) Star(p, c, c, r * 0.55f, kWhite);
        if (boss) p.Disc(c, c, 5, kBossRed);
    }
    p.Outline(kInk);
    return img;
}

PixelImage Outline(int size, Color32 c) {
    PixelImage img(size, size);
    Painter p(img);
    const float m = static_cast<float>(size) / 2;
    // Approximates the circle with 48 short chords; 48 * 0.1309 is a full turn of about 6.283
    // radians, so the ring closes. The radius m - 4 leaves room for the stroke: 36 in an 80-pixel
    // image, against 29 for the disc of a 64-pixel tile.
    for (int i = 0; i < 48; ++i) {
        const float a0 = static_cast<float>(i) * 0.1309f, a1 = a0 + 0.1309f;
        p.Line(m + (m - 4) * std::cos(a0), m + (m - 4) * std::sin(a0), m + (m - 4) * std::cos(a1),
               m + (m - 4) * std::sin(a1), 5, c);
    }
    return img;
}

// The gate between two worlds: two wooden wings swinging open (frame 0 shut, last open).
PixelImage Gate(int frame, int frames) {
    PixelImage img(96, 128);
    Painter p(img);
    p.Rect(4, 8, 10, 120, kBark);
    p.Rect(82, 8, 10, 120, kBark);
    // Runs from 0 to 1 over the frames, so at least two frames are needed for the division.
    const float open = static_cast<float>(frame) / static_cast<float>(frames - 1);
    // Width of one wing. The gap between the posts is 68 pixels (14 to 82): shut, two wings of 36
    // overlap by 4 in the middle; at half open each is 19; fully open a 2-pixel edge stays
    // visible.
    const int wing = static_cast<int>(std::lround(34 * (1 - open))) + 2;
    for (int side = 0; side < 2; ++side) {
        // Each wing stays against its own post, so the left one shrinks from a fixed x and the
        // right one has to move its x as it narrows.
        const int x = side == 0 ? 14 : 82 - wing;
        p.Rect(x, 24, wing, 96, kPlank);
        for (int y = 34; y < 120; y += 22) p.Rect(x, y, wing, 4, kPlankDark);
    }
    p.Outline(kInk);
    return img;
}

PixelImage Cup() {
    PixelImage img(24, 24);
    Painter p(img);
    p.Rect(6, 3, 12, 10, kGold);
    p.Disc(12, 10, 6, kGold);
    p.Line(4, 5, 4, 9, 2, kGold);
    p.Line(20, 5, 20, 9, 2, kGold);
    // The stem starts at y = 15, inside the bowl's disc, which reaches down to 16, so no gap shows
    // between them.
    p.Rect(10, 15, 4, 4, kGoldDark);
    p.Rect(7, 19, 10, 3, kGoldDark);
    p.Outline(kInk);
    return img;
}

// A gloved hand pointing up at the tile above it.
PixelImage Hand() {
    PixelImage img(40, 52);
    Painter p(img);
    p.Rect(16, 2, 9, 24, kWhite);
    p.Disc(20, 3, 4.5f, kWhite);
    // The palm reaches up to y = 18 and overlaps the finger, which ends at 26. The cuff is drawn
    // after it to cover the palm's lower part.
    p.Disc(20, 32, 14, kWhite);
    p.Rect(10, 40, 20, 10, kCap);
    p.Outline(kInk);
    return img;
}

PixelImage RoundButton(bool active, int arrow) {  // arrow: -1 left, 1 right, 0 back cross
    PixelImage img(72, 72);
    Painter p(img);
    const Color32 face = active ? kGrass : Mix(kStone, kInk, 0.3f);
    // A half-transparent shadow, 3 pixels lower and 1 wider than the face drawn over it, so it
    // shows mainly along the bottom edge.
    p.Disc(36, 38, 33, Alpha(kInk, 140));
    p.Disc(36, 35, 32, face);
    const Color32 mark = active ? kWhite : Mix(kWhite, kInk, 0.45f);
    // Zero gives an arrow with a shaft, pointing left; the other values give a plain chevron.
    if (arrow == 0) {
        p.Line(22, 35, 48, 35, 7, mark);
        p.Line(22, 35, 34, 23, 7, mark);
        p.Line(22, 35, 34, 47, 7, mark);
    } else {
        // The sign of arrow mirrors the chevron about x = 36: for 1 the tip is at 49 and the back
        // at 27, for -1 they are at 23 and 45.
        const float tip = 36 + 13.0f * static_cast<float>(arrow), back = 36 - 9.0f * static_cast<float>(arrow);
        p.Line(back, 21, tip, 35, 8, mark);
        p.Line(tip, 35, back, 49, 8, mark);
    }
    p.Outline(kInk);
    return img;
}

// One repeat of a braided rope, seamless top to bottom, for the scrolled elevator cables.
PixelImage Rope() {
    PixelImage img(12, 32);
    Painter p(img);
    p.Rect(2, 0, 8, 32, kPlankDark);
    // The strands repeat every 8 pixels, and 32 is a multiple of 8, so the bottom edge meets the
    // top of the next repeat. Starting at -8 brings in the end of the strand that crosses the
    // upper edge.
    for (int y = -8; y < 32; y += 8) p.Line(2, static_cast<float>(y), 10, static_cast<float>(y + 8), 3, kPlank);
    return img;
}

PixelImage Dot() {
    PixelImage img(12, 12);
    Painter p(img);
    p.Disc(6, 6, 4.5f, Alpha(kWhite, 220));
    p.Outline(Alpha(kInk, 160));
    return img;
}

PixelImage Cloud() {
    PixelImage img(128, 56);
    Painter p(img);
    p.Disc(36, 34, 20, kWhite);
    p.Disc(64, 24, 24, kWhite);
    p.Disc(94, 34, 20, kWhite);
    // Fills the space between the outer discs down to y = 54, where both of them end, which gives
    // the cloud a flat base.
    p.Rect(36, 34, 58, 20, kWhite);
    return img;
}

// A small backdrop stretched over the screen: sky, far hills and a ground band in the world's colours.
PixelImage Backdrop(Color32 sky, Color32 hills, Color32 ground) {
    PixelImage img(160, 90);
    Painter p(img);
    // Lightens the sky row by row towards the horizon. Dividing by 140 rather than the height
    // keeps some colour: the last row is about 64% white.
    for (int y = 0; y < 90; ++y) p.Rect(0, y, 160, 1, Mix(sky, kWhite, static_cast<float>(y) / 140));
    // Discs of radius 30 set 40 apart overlap into one ridge, with peaks at y = 42. The ground
    // band is drawn afterwards and hides everything below y = 70.
    for (int i = 0; i < 5; ++i) p.Disc(static_cast<float>(i * 40 + 10), 72, 30, hills);
    p.Rect(0, 70, 160, 20, ground);
    return img;
}

}  // namespace

// Draws every world map sprite into one sheet and writes it under dir. The result and the error
// text come straight from the sheet's Write.
bool WriteWorldMap(const std::string& dir, std::string& error) {
    SheetBuilder sheet("world_map", 100);
    sheet.Add("tile_locked", Tile(kTile, false, true, false));
    sheet.Add("tile_boss_locked", Tile(kBossTile, true, true, false));
    sheet.Add("tile_unlocked", Tile(kTile, false, false, false));
    sheet.Add("tile_completed", Tile(kTile, false, false, true));
    sheet.Add("tile_boss_unlocked", Tile(kBossTile, true, false, false));
    sheet.Add("tile_boss_completed", Tile(kBossTile, true, false, true));
    constexpr int kFrames = 4;
    for (int i = 0; i < kFrames; ++i) {
        // Runs 0.25, 0.5, 0.75, 1. The last frame of each unlock and complete run is drawn as the
        // finished still tile instead, so the animation ends exactly on the sprite that replaces
        // it.
        const float t = static_cast<float>(i + 1) / kFrames;
        sheet.Add("unlock_" + std::to_string(i), i + 1 < kFrames ? Tile(kTile, false, true, false, t) : Tile(kTile, false, false, false));
        sheet.Add("boss_unlock_" + std::to_string(i),
                  i + 1 < kFrames ? Tile(kBossTile, true, true, false, t) : Tile(kBossTile, true, false, false));
        sheet.Add("complete_" + std::to_string(i), i + 1 < kFrames ? Tile(kTile, false, false, false, 0, t) : Tile(kTile, false, false, true));
        // Horizontal offsets in pixels, ending at 0 so the tile comes to rest in place. The array
        // is sized by kFrames: extra frames would get offset 0, while fewer than four would not
        // compile.
        const int shake[kFrames] = {-4, 4, -2, 0};
        sheet.Add("shake_" + std::to_string(i), Tile(kTile, false, true, false, 0, 0, shake[i]));
    }
    sheet.Add("outline", Outline(80, kCursor));
    sheet.Add("outline_boss", Outline(96, kCursor));
    constexpr int kGateFrames = 5;
    for (int i = 0; i < kGateFrames; ++i) sheet.Add("gate_" + std::to_string(i), Gate(i, kGateFrames));
    sheet.Add("cup", Cup());
    sheet.Add("hand", Hand(), {0.5f, 0.0f});
    sheet.Add("button_back", RoundButton(true, 0));
    sheet.Add("button_prev_active", RoundButton(true, -1));
    sheet.Add("button_prev_inactive", RoundButton(false, -1));
    sheet.Add("button_next_active", RoundButton(true, 1));
    sheet.Add("button_next_inactive", RoundButton(false, 1));
    sheet.Add("rope", Rope());
    sheet.Add("dot", Dot());
    sheet.Add("cloud", Cloud());
    sheet.Add("backdrop_1", Backdrop(kSky, kGrassDark, kGrass));
    sheet.Add("backdrop_2", Backdrop({120, 140, 160, 255}, {70, 90, 100, 255}, {90, 110, 90, 255}));
    sheet.Add("backdrop_3", Backdrop({170, 200, 230, 255}, {200, 210, 225, 255}, kWhite));
    return sheet.Write(dir, error);
}

}  // namespace artgen
