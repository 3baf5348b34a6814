// The three worlds' tile sets (forest, rain, snow) and the level markers (finish sign, checkpoint
// flag). Ground and one-way tiles come in edge variants that the rule tiles of content/Tiles pick
// by their neighbours; 32 pixels per unit like the rest of the world.

#include <algorithm>
#include <cmath>
#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr int kTile = 32;
constexpr float kPi = 3.14159265f;

// The colours that set one world apart from another. The drawing functions take the shapes from
// their own code, so a new world needs only another of these and a call to AddWorld.
struct WorldStyle {
    const char* prefix;
    // The styles below are filled by position, so changing this order silently changes their
    // colours.
    Color32 top, topDark, body, bodyDark, stone, plank, plankDark, leaf, leafDark, trunk, accent;
};

// Forest reuses the shared palette for its ground and planks; only the leaves and trunk have
// colours of their own.
const WorldStyle kForest{"forest", kGrass, kGrassDark, kEarth, kEarthDark, kStone, kPlank, kPlankDark,
                         {60, 150, 70, 255}, {35, 100, 45, 255}, {110, 70, 35, 255}, kFlower};
const WorldStyle kRain{"rain", {70, 120, 95, 255}, {45, 85, 70, 255}, {92, 98, 112, 255}, {66, 72, 88, 255},
                       {140, 168, 196, 255}, {130, 110, 90, 255}, {90, 75, 62, 255},
                       {50, 105, 85, 255}, {32, 72, 60, 255}, {72, 58, 48, 255}, {200, 90, 60, 255}};
const WorldStyle kSnow{"snow", {244, 248, 255, 255}, {186, 206, 232, 255}, {118, 128, 148, 255}, {88, 96, 118, 255},
                       {170, 215, 240, 255}, {170, 130, 95, 255}, {120, 88, 62, 255},
                       {40, 95, 80, 255}, {25, 65, 58, 255}, {95, 65, 45, 255}, {150, 220, 255, 255}};

PixelImage Blank() { return PixelImage(kTile, kTile); }

// A ground cell: body with speckles, a grass/moss/snow cap on top cells, rounded outer corners and
// a darker rim on open sides.
PixelImage Ground(const WorldStyle& s, bool top, bool left, bool right, unsigned seed) {
    PixelImage img = Blank();
    Painter p(img);
    // The order matters: body, speckles and stone first, then the cap over them, then the corner
    // cut, and the side rims last.
    p.Rect(0, 0, kTile, kTile, s.body);
    p.Speckle(0, 0, kTile, kTile, s.bodyDark, 7, seed);
    p.Disc(8 + seed % 13, 20 + seed % 7, 2.5f, s.stone);
    if (top) {
        p.Rect(0, 0, kTile, 7, s.top);
        p.Rect(0, 7, kTile, 2, s.topDark);
        // The cap's lower edge hangs 1 to 3 rows deep. Seed 2 gives 1, 2 and 3 at x = 1, 5 and 9,
        // and the pattern repeats.
        for (int x = 1; x < kTile; x += 4) p.Rect(x, 9, 2, 1 + (x * 7 + static_cast<int>(seed)) % 3, s.topDark);
    }
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4 - y; ++x) {
            // Each row clears one pixel less than the row above: 4, 3, 2, then 1. A cell open on
            // both sides loses both corners.
            if (left && top) img.Set(x, y, kClear);
            if (right && top) img.Set(kTile - 1 - x, y, kClear);
        }
    // Starting at row 4 on top cells keeps the rim out of the cleared corner.
    if (left) p.Rect(0, top ? 4 : 0, 2, kTile, s.bodyDark);
    if (right) p.Rect(kTile - 2, top ? 4 : 0, 2, kTile, s.bodyDark);
    return img;
}

// A one-way floor: a plank along the top of the cell, posts under its ends.
PixelImage OneWay(const WorldStyle& s, bool left, bool right) {
    PixelImage img = Blank();
    Painter p(img);
    p.Rect(0, 0, kTile, 9, s.plank);
    p.Rect(0, 9, kTile, 2, s.plankDark);
    for (int x = 7; x < kTile; x += 12) p.Rect(x, 1, 1, 8, s.plankDark);
    // Posts take rows 11 to 20. A single tile passes both flags and gets both posts.
    if (left) p.Rect(2, 11, 3, 10, s.plankDark);
    if (right) p.Rect(kTile - 5, 11, 3, 10, s.plankDark);
    // Comparing with a std::string compares the text; two plain char pointers would compare
    // addresses. The snow is drawn after the seams so that it covers their upper end.
    if (s.prefix == std::string("snow")) p.Rect(0, 0, kTile, 2, s.top);  // snow on the plank
    p.Outline(kInk);
    return img;
}

PixelImage Tuft(Color32 a, Color32 b) {
    PixelImage img = Blank();
    Painter p(img);
    // Even blades use b and odd ones a, so three of the five take the second colour.
    for (int i = 0; i < 5; ++i) p.Line(10 + i * 3, 31, 8 + i * 4, 20 + (i % 2) * 3, 2, i % 2 ? a : b);
    p.Outline(kInk);
    return img;
}

PixelImage Flower(Color32 stem, Color32 petal, Color32 heart) {
    PixelImage img = Blank();
    Painter p(img);
    p.Line(16, 31, 16, 18, 2, stem);
    for (int i = 0; i < 5; ++i) p.Disc(16 + 4 * std::cos(i * 2 * kPi / 5), 15 + 4 * std::sin(i * 2 * kPi / 5), 2.5f, petal);
    p.Disc(16, 15, 2.5f, heart);
    p.Outline(kInk);
    return img;
}

PixelImage Bush(Color32 light, Color32 dark) {
    PixelImage img = Blank();
    Painter p(img);
    p.Disc(10, 24, 7, dark);
    p.Disc(22, 24, 7, dark);
    // The light disc goes over the two dark ones and leaves them showing as shaded sides.
    p.Disc(16, 19, 8, light);
    // The side discs reach down to row 31; clearing the last two rows gives a flat base.
    p.Rect(0, 30, kTile, 2, kClear);
    p.Outline(kInk);
    return img;
}

PixelImage Rock(Color32 stone, Color32 cap) {
    PixelImage img = Blank();
    Painter p(img);
    p.Disc(16, 27, 9, stone);
    p.Rect(4, 28, 24, 4, kClear);
    // The disc's top is at row 18, where it is narrow, so the 14-pixel cap overhangs it on both
    // sides.
    p.Rect(9, 18, 14, 3, cap);
    p.Outline(kInk);
    return img;
}

// A trunk piece to stack into trees behind the path.
PixelImage Trunk(Color32 bark) {
    PixelImage img = Blank();
    Painter p(img);
    // Bark and the long stripe run the full height of the cell, so stacked pieces join without a
    // gap.
    p.Rect(10, 0, 12, kTile, bark);
    p.Rect(12, 0, 2, kTile, kEarthDark);
    p.Rect(18, 6, 2, 10, kEarthDark);
    return img;
}

// Leaves filling a whole cell, lumpy at the edges so stacked cells read as a canopy.
PixelImage Leaves(Color32 light, Color32 dark, unsigned seed) {
    PixelImage img = Blank();
    Painter p(img);
    // A radius of 15 leaves the corners of the cell outside the discs, which gives the canopy its
    // uneven edge.
    p.Disc(16, 16, 15, dark);
    p.Disc(11, 12, 8, light);
    p.Disc(22, 18, 7, light);
    p.Speckle(0, 0, kTile, kTile, dark, 5, seed);
    return img;
}

PixelImage Puddle(Color32 water, Color32 shine) {
    PixelImage img = Blank();
    Painter p(img);
    // Lies on the bottom four rows, so the puddle rests on the ground of the cell below.
    p.Rect(3, 28, 26, 4, water);
    p.Rect(8, 29, 8, 1, shine);
    return img;
}

PixelImage Mushroom(Color32 cap) {
    PixelImage img = Blank();
    Painter p(img);
    p.Rect(14, 22, 4, 10, kWhite);
    p.Disc(16, 22, 7, cap);
    // Cuts the lower half of the cap disc away to make a dome. It takes part of the stem with it,
    // so the stem is painted again on the next line.
    p.Rect(8, 23, 16, 6, kClear);
    p.Rect(14, 23, 4, 9, kWhite);
    p.Disc(13, 19, 1.5f, kWhite);
    p.Disc(19, 18, 1.5f, kWhite);
    p.Outline(kInk);
    return img;
}

PixelImage Icicles(Color32 ice) {
    PixelImage img = Blank();
    Painter p(img);
    for (int i = 0; i < 4; ++i) {
        // Lengths come out as 10, 15, 11 and 16, which looks irregular without any randomness.
        int x = 3 + i * 8, len = 10 + (i * 5) % 9;
        // Integer division narrows the icicle in steps from 4 pixels to 1 while moving it right by
        // up to 2. For length 10, row 5 is 2 wide and shifted by 1, and row 9 is 1 wide and
        // shifted by 2.
        for (int y = 0; y < len; ++y) p.Rect(x + y * 3 / len, y, std::max(1, 4 - y * 4 / len), 1, ice);
    }
    return img;
}

PixelImage Crystal(Color32 ice) {
    PixelImage img = Blank();
    Painter p(img);
    // A tall middle shard with two shorter ones leaning away from it.
    p.Line(16, 31, 14, 16, 5, ice);
    p.Line(11, 31, 7, 22, 3, ice);
    p.Line(21, 31, 25, 21, 3, ice);
    p.Outline(kInk);
    return img;
}

PixelImage Pine(Color32 light, Color32 dark, Color32 snow) {
    PixelImage img = Blank();
    Painter p(img);
    for (int row = 0; row < 4; ++row) {
        // Tiers are 6, 12, 18 and 24 wide and start at rows 4, 11, 18 and 25. Each is 7 rows high,
        // so they touch, and the last ends at the bottom of the cell.
        int w = 6 + row * 6, y = 4 + row * 7;
        p.Rect(16 - w / 2, y, w, 7, row % 2 ? dark : light);
        p.Rect(16 - w / 2, y, w, 2, snow);
    }
    p.Outline(kInk);
    return img;
}

// Adds the 14 sprites common to all worlds. The seeds are fixed, so the worlds differ in colours
// and the snow on the planks, not in layout.
void AddWorld(SheetBuilder& sheet, const WorldStyle& s) {
    const std::string w = s.prefix;
    sheet.Add(w + "_ground_top", Ground(s, true, false, false, 1));
    sheet.Add(w + "_ground_top_left", Ground(s, true, true, false, 2));
    sheet.Add(w + "_ground_top_right", Ground(s, true, false, true, 3));
    // The single variants are for cells open on both the left and the right.
    sheet.Add(w + "_ground_top_single", Ground(s, true, true, true, 4));
    sheet.Add(w + "_ground_fill", Ground(s, false, false, false, 5));
    sheet.Add(w + "_ground_fill_left", Ground(s, false, true, false, 6));
    sheet.Add(w + "_ground_fill_right", Ground(s, false, false, true, 7));
    sheet.Add(w + "_ground_fill_single", Ground(s, false, true, true, 8));
    sheet.Add(w + "_oneway_middle", OneWay(s, false, false));
    sheet.Add(w + "_oneway_left", OneWay(s, true, false));
    sheet.Add(w + "_oneway_right", OneWay(s, false, true));
    sheet.Add(w + "_oneway_single", OneWay(s, true, true));
    sheet.Add(w + "_trunk", Trunk(s.trunk));
    sheet.Add(w + "_leaves", Leaves(s.leaf, s.leafDark, 9));
}

}  // namespace

bool WriteWorldTiles(const std::string& dir, std::string& error) {
    SheetBuilder forest("forest_tiles", kTile);
    AddWorld(forest, kForest);
    forest.Add("forest_grass", Tuft(kGrass, kGrassDark));
    forest.Add("forest_flower", Flower(kGrassDark, kWhite, kFlower));
    forest.Add("forest_bush", Bush(kGrass, kGrassDark));
    forest.Add("forest_rock", Rock(kStone, kGrass));

    SheetBuilder rain("rain_tiles", kTile);
    AddWorld(rain, kRain);
    rain.Add("rain_reeds", Tuft(kRain.top, kRain.topDark));
    // The water is slightly see-through, with alpha 220, while the shine on it is opaque.
    rain.Add("rain_puddle", Puddle({90, 120, 160, 220}, kRain.stone));
    rain.Add("rain_mushroom", Mushroom(kRain.accent));
    rain.Add("rain_rock", Rock(kRain.bodyDark, kRain.top));

    SheetBuilder snow("snow_tiles", kTile);
    AddWorld(snow, kSnow);
    // The drift is the bush shape in the colours of the snow cap.
    snow.Add("snow_drift", Bush(kSnow.top, kSnow.topDark));
    snow.Add("snow_icicles", Icicles(kSnow.accent));
    snow.Add("snow_crystal", Crystal(kSnow.accent));
    snow.Add("snow_pine", Pine(kSnow.leaf, kSnow.leafDark, kSnow.top));

    // Writing stops at the first failure, so error keeps that sheet's reason. Sheets written
    // before it stay on disk.
    return forest.Write(dir, error) && rain.Write(dir, error) && snow.Write(dir, error);
}

bool WriteLevelMarkers(const std::string& dir, std::string& error) {
    SheetBuilder sheet("level_markers", kTile);
    // Used for every marker instead of the centred default, so the flag's looks can replace each
    // other in place.
    const engine::Vec2 foot{0.5f, 0};
    // The finish sign: a post with a board and a chequered flag on top, 2 units tall.
    PixelImage sign(40, 64);
    {
        Painter p(sign);
        p.Rect(18, 20, 5, 44, kPlankDark);
        // Painted after the post so that the board hides the part behind it.
        p.Rect(4, 26, 32, 16, kPlank);
        p.Rect(4, 40, 32, 2, kPlankDark);
        for (int i = 0; i < 3; ++i) p.Rect(10 + i * 8, 32, 4, 4, kInk);  // a row of studs
        // Twenty squares of 3 pixels, starting with white at the top left and covering x 21 to 35,
        // y 2 to 13.
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x) p.Rect(21 + x * 3, 2 + y * 3, 3, 3, (x + y) % 2 ? kInk : kWhite);
        // Comes after the flag and overlaps its first column, so the cloth looks attached to the
        // pole.
        p.Rect(20, 0, 2, 20, kSteel);
        p.Outline(kInk);
    }
    sheet.Add("finish_sign", sign, foot);
    // The checkpoint flag: a pole with the flag furled (not reached) or flying in three frames.
    auto flag = [&](bool flying, int frame) {
        PixelImage img(24, 64);
        Painter p(img);
        p.Rect(3, 4, 3, 60, kSteel);
        p.Disc(4.5f, 4, 2.5f, kFlower);
        if (!flying) {
            // The furled cloth hangs low on the pole, in rows 44 to 57; frame has no effect here.
            p.Rect(6, 44, 5, 14, kCap);
        } else {
            for (int x = 0; x < 16; ++x) {
                // Each column moves up or down by at most 2 pixels. One wave is about 14 columns
                // long and each frame shifts it by 4. At x = 0 frame 0 gives 0, while frame 1
                // gives 2 * sin(1.8), about 1.95, which rounds to 2.
                int wave = static_cast<int>(std::lround(2 * std::sin((x + frame * 4) * 0.45f)));
                // The 16 columns end at x = 21, inside the 24-pixel image. The half next to the
                // pole has one colour and the free half the other.
                p.Rect(6 + x, 7 + wave, 1, 11, x < 8 ? kCap : kShirt);
            }
        }
        p.Outline(kInk);
        return img;
    };
    sheet.Add("checkpoint_flag", flag(false, 0), foot);
    for (int i = 0; i < 3; ++i) sheet.Add("checkpoint_flag_reached_" + std::to_string(i), flag(true, i), foot);
    return sheet.Write(dir, error);
}

}  // namespace artgen
