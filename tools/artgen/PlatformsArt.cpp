// platforms: the platform pieces and moving platforms — two one-way floor skins, the scaffold's
// thirteen pieces, ladder, trampoline, wind mote, conveyor belt, A/B platform, elevator cabin,
// wheel and cable, swinging log, crumbling and sinking platforms, the one-way box's outline.
// 32 pixels per unit like the rest of the world.

#include <cmath>
#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr int kTile = 32;
constexpr Color32 kRope{170, 140, 95, 255};
constexpr Color32 kMetal{120, 130, 145, 255};
constexpr Color32 kMetalDark{80, 88, 102, 255};
constexpr Color32 kRubber{50, 50, 58, 255};
constexpr Color32 kSpring{220, 60, 50, 255};
constexpr Color32 kMoss{90, 140, 70, 255};
constexpr Color32 kCrack{90, 60, 40, 255};

// A board along the top of a cell, with posts under the ends that close it.
PixelImage Board(Color32 plank, Color32 dark, bool left, bool right, int nails) {
    PixelImage img(kTile, kTile);
    Painter p(img);
    p.Rect(0, 0, kTile, 10, plank);
    p.Rect(0, 10, kTile, 2, dark);
    for (int x = 5 + nails; x < kTile; x += 11) p.Rect(x, 3, 2, 2, kInk);
    if (left) p.Rect(0, 0, 3, 12, dark);
    if (right) p.Rect(kTile - 3, 0, 3, 12, dark);
    p.Outline(kInk);
    return img;
}

PixelImage Column(Color32 c, Color32 dark, bool top) {
    PixelImage img(kTile, kTile);
    Painter p(img);
    p.Rect(11, top ? 6 : 0, 10, kTile - (top ? 6 : 0), c);
    p.Rect(11, top ? 6 : 0, 2, kTile - (top ? 6 : 0), dark);
    if (top) p.Rect(8, 2, 16, 5, dark);
    p.Outline(kInk);
    return img;
}

PixelImage Rail(bool postLeft, bool postRight, bool column) {
    PixelImage img(kTile, kTile);
    Painter p(img);
    p.Rect(0, 14, kTile, 3, kPlankDark);
    if (column) p.Rect(11, 0, 10, kTile, kPlank);
    if (postLeft) p.Rect(0, 14, 4, kTile - 14, kPlankDark);
    if (postRight) p.Rect(kTile - 4, 14, 4, kTile - 14, kPlankDark);
    p.Outline(kInk);
    return img;
}

}  // namespace

bool WritePlatforms(const std::string& dir, std::string& error) {
    SheetBuilder sheet("platforms", kTile);
    const engine::Vec2 centre{0.5f, 0.5f};
    const engine::Vec2 hanging{0.5f, 1};  // the belt fills the lower half of its cell
    // One-way floor skins: planks (two middles) and stone slabs (one middle).
    sheet.Add("oneway_wood_left", Board(kPlank, kPlankDark, true, false, 0), centre);
    sheet.Add("oneway_wood_middle_0", Board(kPlank, kPlankDark, false, false, 0), centre);
    sheet.Add("oneway_wood_middle_1", Board(kPlank, kPlankDark, false, false, 4), centre);
    sheet.Add("oneway_wood_right", Board(kPlank, kPlankDark, false, true, 0), centre);
    sheet.Add("oneway_stone_left", Board(kStone, kMetalDark, true, false, 2), centre);
    sheet.Add("oneway_stone_middle", Board(kStone, kMetalDark, false, false, 2), centre);
    sheet.Add("oneway_stone_right", Board(kStone, kMetalDark, false, true, 2), centre);
    // The scaffold.
    sheet.Add("scaffold_platform_left", Board(kPlank, kPlankDark, true, false, 1), centre);
    sheet.Add("scaffold_platform_middle", Board(kPlank, kPlankDark, false, false, 1), centre);
    sheet.Add("scaffold_platform_right", Board(kPlank, kPlankDark, false, true, 1), centre);
    sheet.Add("scaffold_column_foreground", Column(kPlank, kPlankDark, false), centre);
    sheet.Add("scaffold_column_top_end_foreground", Column(kPlank, kPlankDark, true), centre);
    sheet.Add("scaffold_column_background", Column(kPlankDark, kBark, false), centre);
    sheet.Add("scaffold_column_top_end_background", Column(kPlankDark, kBark, true), centre);
    {
        PixelImage img = Column(kPlank, kPlankDark, false);
        Painter(img).Rect(4, 0, 24, 6, kPlankDark);  // the joint under a floor
        sheet.Add("scaffold_column_platform_connection", img, centre);
    }
    sheet.Add("scaffold_column_hand_rail_left", Rail(false, false, true), centre);
    sheet.Add("scaffold_column_hand_rail_right", Rail(false, false, true), centre);
    sheet.Add("scaffold_column_hand_rail_top_left", Rail(false, true, true), centre);
    sheet.Add("scaffold_column_hand_rail_top_right", Rail(true, false, true), centre);
    sheet.Add("scaffold_hand_rail", Rail(true, false, false), centre);
    // The ladder: two rails and a rung per unit, tiled up its height.
    {
        PixelImage img(kTile, kTile);
        Painter p(img);
        p.Rect(5, 0, 4, kTile, kPlankDark);
        p.Rect(23, 0, 4, kTile, kPlankDark);
        p.Rect(5, 13, 22, 4, kPlank);
        sheet.Add("ladder", img, centre);
    }
    // The trampoline: resting, then three frames of the bounce.
    for (int frame = 0; frame < 4; ++frame) {
        const int squash = frame == 1 ? 6 : frame == 2 ? -4 : 0;
        PixelImage img(kTile * 2, kTile);
        Painter p(img);
        p.Rect(6, 22, 6, 10, kMetalDark);
        p.Rect(52, 22, 6, 10, kMetalDark);
        for (int i = 0; i < 4; ++i) p.Rect(16 + i * 9, 16 + squash / 2, 4, 10 - squash / 2, kSpring);
        p.Rect(2, 12 + squash, 60, 6, kRubber);
        p.Rect(2, 12 + squash, 60, 2, kTrousers);
        p.Outline(kInk);
        sheet.Add("trampoline_" + std::to_string(frame), img, {0.5f, 0});
    }
    // A mote of rising air.
    {
        PixelImage img(6, 6);
        Painter(img).Disc(3, 3, 2.5f, Color32{220, 240, 255, 200});
        sheet.Add("wind_mote", img, centre);
    }
    // The belt: three loop frames (the treads move by a third each), its rounded ends.
    for (int frame = 0; frame < 3; ++frame) {
        PixelImage img(kTile, kTile / 2);
        Painter p(img);
        p.Rect(0, 0, kTile, 16, kRubber);
        for (int x = frame * 4 - 12; x < kTile; x += 12) p.Rect(x + 2, 2, 6, 3, kMetal);
        p.Rect(0, 12, kTile, 4, kMetalDark);
        sheet.Add("belt_" + std::to_string(frame), img, hanging);
    }
    for (int side = 0; side < 2; ++side) {
        PixelImage img(kTile, kTile / 2);
        Painter p(img);
        p.Disc(side ? 10.0f : 22.0f, 8, 7.5f, kRubber);
        p.Disc(side ? 10.0f : 22.0f, 8, 3, kMetal);
        p.Rect(side ? 0 : 22, 0, 10, 16, kRubber);
        p.Outline(kInk);
        sheet.Add(side ? "belt_end_right" : "belt_end_left", img, hanging);
    }
    // The A/B platform and the point-following platform: riveted metal, 3 units wide.
    for (const char* name : {"platform_ab", "platform_points"}) {
        PixelImage img(kTile * 3, kTile / 2);
        Painter p(img);
        p.Rect(0, 0, kTile * 3, 16, name[9] == 'a' ? kMetal : kStone);
        p.Rect(0, 12, kTile * 3, 4, kMetalDark);
        for (int x = 6; x < kTile * 3; x += 14) p.Rect(x, 5, 3, 3, kInk);
        p.Outline(kInk);
        sheet.Add(name, img, {0.5f, 0.5f});
    }
    // The elevator: the cabin floor with its hangers, a turning wheel (two frames), the cable.
    {
        PixelImage img(kTile * 3, kTile * 2);
        Painter p(img);
        p.Rect(0, 48, kTile * 3, 16, kPlank);
        p.Rect(0, 60, kTile * 3, 4, kPlankDark);
        p.Line(2, 48, 48, 2, 2, kRope);
        p.Line(94, 48, 48, 2, 2, kRope);
        p.Outline(kInk);
        sheet.Add("elevator_cabin", img, {0.5f, 0.125f});
    }
    for (int frame = 0; frame < 2; ++frame) {
        PixelImage img(kTile, kTile);
        Painter p(img);
        p.Disc(16, 16, 14, kMetalDark);
        p.Disc(16, 16, 10, kMetal);
        const float a = frame * 0.785f;
        p.Line(16 - 10 * std::cos(a), 16 - 10 * std::sin(a), 16 + 10 * std::cos(a), 16 + 10 * std::sin(a), 3, kMetalDark);
        p.Line(16 + 10 * std::sin(a), 16 - 10 * std::cos(a), 16 - 10 * std::sin(a), 16 + 10 * std::cos(a), 3, kMetalDark);
        p.Outline(kInk);
        sheet.Add("elevator_wheel_" + std::to_string(frame), img, centre);
    }
    {
        PixelImage img(kTile, kTile);
        Painter(img).Rect(15, 0, 3, kTile, kRope);
        sheet.Add("elevator_cable", img, centre);
    }
    // A log swinging on two ropes.
    {
        PixelImage img(kTile * 2, kTile);
        Painter p(img);
        p.Rect(0, 18, kTile * 2, 12, kBark);
        p.Rect(0, 18, kTile * 2, 3, kEarth);
        p.Disc(4, 24, 5, kPlank);
        p.Rect(12, 0, 2, 18, kRope);
        p.Rect(50, 0, 2, 18, kRope);
        p.Outline(kInk);
        sheet.Add("swinging_log", img, {0.5f, 0.5f});
    }
    // The crumbling platform (cracked planks) and the sinking one (a mossy raft).
    {
        PixelImage img = Board(kPlank, kPlankDark, true, true, 3);
        Painter p(img);
        p.Line(9, 0, 13, 10, 1, kCrack);
        p.Line(22, 2, 18, 10, 1, kCrack);
        sheet.Add("platform_crumbling", img, centre);
    }
    {
        PixelImage img(kTile * 3, kTile / 2);
        Painter p(img);
        p.Rect(0, 0, kTile * 3, 14, kPlankDark);
        for (int x = 0; x < kTile * 3; x += 8) p.Rect(x, 0, 1, 14, kBark);
        p.Rect(0, 0, kTile * 3, 3, kMoss);
        p.Outline(kInk);
        sheet.Add("platform_sinking", img, centre);
    }
    // The one-way box's outline, shown in the editor only.
    {
        PixelImage img(kTile, kTile);
        Painter p(img);
        p.Rect(0, 0, kTile, kTile, Color32{80, 200, 255, 70});
        p.Rect(0, 0, kTile, 2, Color32{80, 200, 255, 255});
        sheet.Add("oneway_box_outline", img, centre);
    }
    return sheet.Write(dir, error);
}

}  // namespace artgen
