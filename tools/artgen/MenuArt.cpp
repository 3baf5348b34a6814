// The main menu's art: the menu world's tree, wood chips and cut flash (menu_world, 32 pixels a
// unit), and the menu screens' clouds, list marker, buttons, volume icons and gauge (menu_ui).

#include <cmath>
#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr float kPi = 3.14159265f;
constexpr Color32 kWoodLight{222, 170, 110, 255};
constexpr Color32 kLeaves{56, 142, 60, 255};
constexpr Color32 kLeavesLight{102, 187, 106, 255};
constexpr Color32 kCloud{255, 255, 255, 235};
constexpr Color32 kCloudShade{214, 228, 240, 235};
constexpr Color32 kYellow{255, 235, 4, 255};
constexpr Color32 kMuted{229, 57, 53, 255};

// The tree the menu hero chops: a trunk with a notch on the left where the axe bites, a round
// crown. 64x128, pivot at the foot of the trunk.
PixelImage Tree() {
    PixelImage img(64, 128);
    Painter p(img);
    p.Rect(24, 56, 16, 72, kBark);
    p.Rect(27, 60, 3, 64, kPlankDark);
    p.Rect(22, 120, 20, 8, kBark);
    p.Rect(24, 100, 5, 6, kWoodLight);  // the notch
    p.Disc(32, 36, 26, kLeaves);
    p.Disc(16, 48, 15, kLeaves);
    p.Disc(48, 48, 15, kLeaves);
    p.Disc(26, 26, 10, kLeavesLight);
    p.Disc(42, 40, 7, kLeavesLight);
    p.Outline(kInk);
    return img;
}

// One chip of wood for the particles. 4x3.
PixelImage Chip() {
    PixelImage img(4, 3);
    Painter p(img);
    p.Rect(0, 0, 4, 3, kWoodLight);
    p.Rect(0, 2, 4, 1, kPlankDark);
    return img;
}

// The cut: splinters fly out from the bite and thin away. 24x24, three frames.
PixelImage Cut(int frame) {
    PixelImage img(24, 24);
    Painter p(img);
    const Color32 ray = frame < 2 ? kWoodLight : Color32{222, 170, 110, 150};
    for (int i = 0; i < 6; ++i) {
        const float a = kPi * 0.5f + (i - 2.5f) * 0.45f;  // a fan opening to the left
        const float inner = 2 + frame * 3.0f, outer = 6 + frame * 4.0f;
        p.Line(12 - inner * std::sin(a), 12 - inner * std::cos(a), 12 - outer * std::sin(a), 12 - outer * std::cos(a),
               frame == 0 ? 2.0f : 1.0f, ray);
    }
    if (frame == 0) p.Disc(12, 12, 3, kWhite);
    return img;
}

// A puffy cloud of a few discs on a flat bottom.
PixelImage Cloud(int w, int h, int variant) {
    PixelImage img(w, h);
    Painter p(img);
    const int puffs = 3 + variant;
    for (int i = 0; i < puffs; ++i) {
        const float cx = w * (0.2f + 0.6f * i / (puffs - 1));
        const float r = h * (i % 2 ? 0.42f : 0.32f);
        p.Disc(cx, h - r - 1, r, kCloud);
    }
    p.Rect(static_cast<int>(w * 0.15f), h - static_cast<int>(h * 0.3f), static_cast<int>(w * 0.7f), static_cast<int>(h * 0.3f) - 1,
           kCloud);
    p.Rect(static_cast<int>(w * 0.15f), h - 4, static_cast<int>(w * 0.7f), 3, kCloudShade);
    return img;
}

// The list marker: a triangle pointing right. 16x16.
PixelImage Arrow() {
    PixelImage img(16, 16);
    for (int y = 0; y < 16; ++y) {
        const int reach = 14 - std::abs(2 * y - 15) * 7 / 8;
        for (int x = 1; x < reach; ++x) img.Set(x, y, kWhite);
    }
    return img;
}

// A wooden plank button; the selected one has a yellow rim. 192x64.
PixelImage Button(bool selected) {
    PixelImage img(192, 64);
    Painter p(img);
    p.Rect(4, 4, 184, 56, selected ? kYellow : kPlankDark);
    p.Rect(8, 8, 176, 48, kPlank);
    p.Rect(8, 8, 176, 6, kWoodLight);
    for (int x = 40; x < 184; x += 48) p.Rect(x, 14, 2, 42, kPlankDark);
    p.Disc(16, 32, 3, kPlankDark);
    p.Disc(176, 32, 3, kPlankDark);
    p.Outline(kInk);
    return img;
}

// A speaker with sound waves, or struck through in red when muted. 48x48.
PixelImage Volume(bool muted) {
    PixelImage img(48, 48);
    Painter p(img);
    const Color32 c = muted ? kMuted : kWhite;
    p.Rect(6, 18, 10, 12, c);
    for (int x = 16; x < 28; ++x) {
        const int half = 6 + (x - 16);
        p.Rect(x, 24 - half, 1, half * 2, c);
    }
    if (muted) {
        p.Line(31, 15, 43, 33, 3, c);
        p.Line(43, 15, 31, 33, 3, c);
    } else {
        for (int k = 0; k < 2; ++k)
            for (int i = -5; i <= 5; ++i) {
                const float a = i * 0.15f, r = 8.0f + k * 7;
                p.Disc(30 + r * std::cos(a), 24 + r * std::sin(a), 1.3f, c);
            }
    }
    return img;
}

// The volume gauge: its empty track and the fill drawn over it (a horizontally filled image).
PixelImage Gauge(bool fill) {
    PixelImage img(160, 20);
    Painter p(img);
    if (fill) p.Rect(2, 2, 156, 16, kYellow);
    else {
        p.Rect(0, 0, 160, 20, kInk);
        p.Rect(2, 2, 156, 16, Color32{70, 60, 72, 255});
    }
    return img;
}

}  // namespace

bool WriteMenuArt(const std::string& dir, std::string& error) {
    SheetBuilder world("menu_world", 32);
    world.Add("menu_tree", Tree(), {0.5f, 0});
    world.Add("wood_chip", Chip());
    for (int i = 0; i < 3; ++i) world.Add("wood_cut_" + std::to_string(i), Cut(i));
    if (!world.Write(dir, error)) return false;

    SheetBuilder ui("menu_ui", 100);
    ui.Add("cloud_0", Cloud(192, 72, 0));
    ui.Add("cloud_1", Cloud(256, 88, 1));
    ui.Add("cloud_2", Cloud(144, 56, 2));
    ui.Add("list_arrow", Arrow());
    ui.Add("button_idle", Button(false));
    ui.Add("button_selected", Button(true));
    ui.Add("volume_on", Volume(false));
    ui.Add("volume_muted", Volume(true));
    ui.Add("gauge_back", Gauge(false));
    ui.Add("gauge_fill", Gauge(true));
    return ui.Write(dir, error);
}

}  // namespace artgen
