// The menu screens: plank buttons, the round back button, the music and sound toggles, the page
// arrows, the character pictures, the mode panel's pictures and plates, and the language flags.

#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
// Stands for everything switched off: the off face in AudioToggle, the inactive arrows, and the
// deselected mode cards and plate.
constexpr Color32 kDim{110, 110, 120, 255};
constexpr Color32 kSky{120, 180, 230, 255};
// Shared by the slash in AudioToggle and all three flags, so a change here shows in both.
constexpr Color32 kRed{200, 30, 40, 255};
constexpr Color32 kBlue{20, 40, 140, 255};
constexpr Color32 kGoldMenu{255, 200, 40, 255};
constexpr Color32 kBlack{20, 20, 20, 255};

// Builds the plank from the outside in: edge colour from 2 pixels in, face from 5, which leaves a
// 3-pixel frame. The bare margin gives Outline transparent pixels to paint, since it never paints
// over filled ones.
PixelImage Plank(int w, int h, Color32 face, Color32 edge) {
    PixelImage img(w, h);
    Painter p(img);
    p.Rect(2, 2, w - 4, h - 4, edge);
    p.Rect(5, 5, w - 10, h - 10, face);
    // Seams repeat every 36 pixels and stop short of the right frame. A width of 160 gets them at
    // x 18, 54, 90 and 126.
    for (int x = 18; x < w - 10; x += 36) p.Rect(x, 8, 2, h - 16, edge);
    p.Outline(kInk);
    return img;
}

// The radius ends 2 pixels short of the canvas so the outline has room. Callers draw their icon on
// the returned image afterwards, so the icon gets no outline of its own.
PixelImage Round(int size, Color32 face) {
    PixelImage img(size, size);
    Painter p(img);
    p.Disc(size / 2.0f, size / 2.0f, size / 2.0f - 2, face);
    p.Outline(kInk);
    return img;
}

PixelImage BackButton() {
    PixelImage img = Round(80, kPlank);
    Painter p(img);
    // The shaft and both head strokes meet at (28, 40), where the round ends of Line close the
    // joint.
    p.Line(52, 40, 28, 40, 7, kInk);
    p.Line(28, 40, 40, 28, 7, kInk);
    p.Line(28, 40, 40, 52, 7, kInk);
    return img;
}

// A note (music) or a speaker (sound) on a round button, crossed out when off.
PixelImage AudioToggle(bool music, bool on) {
    PixelImage img = Round(96, on ? kPlank : kDim);
    Painter p(img);
    if (music) {
        p.Disc(36, 64, 9, kInk);
        p.Disc(62, 58, 9, kInk);
        p.Rect(42, 24, 5, 40, kInk);
        p.Rect(68, 20, 5, 38, kInk);
        p.Line(44, 26, 70, 20, 6, kInk);
    } else {
        p.Rect(26, 38, 14, 20, kInk);
        // Each column starts one pixel higher and is two taller than the last, which keeps the
        // cone centred on y 48: 20 high at x 40, 50 high at x 55.
        for (int i = 0; i < 16; ++i) p.Rect(40 + i, 38 - i, 1, 20 + 2 * i, kInk);
        if (on) {
            p.Line(64, 36, 70, 48, 3, kInk);
            p.Line(70, 48, 64, 60, 3, kInk);
        }
    }
    // Drawn last so that it crosses over the icon.
    if (!on) p.Line(20, 20, 76, 76, 7, kRed);
    return img;
}

PixelImage Arrow(bool right, bool active) {
    PixelImage img(64, 64);
    Painter p(img);
    const Color32 c = active ? kGoldMenu : kDim;
    // Column i loses a pixel at the top and at the bottom, going from 48 high at the base to 2 at
    // the tip. The right arrow runs from x 18 to 41, the left one from 46 back to 23.
    for (int i = 0; i < 24; ++i) {
        const int x = right ? 18 + i : 46 - i;
        p.Rect(x, 8 + i, 1, 48 - 2 * i, c);
    }
    p.Outline(kInk);
    return img;
}

// The characters' pictures: a big head and shoulders on a sky card.
PixelImage Portrait(bool bear) {
    PixelImage img(160, 200);
    Painter p(img);
    // The figure stays inside this card, so the final Outline traces the card's edge and puts no
    // ink line around the figure. Parts are painted back to front: ears, head, muzzle, nose.
    p.Rect(4, 4, 152, 192, kSky);
    if (bear) {
        p.Disc(46, 56, 20, kBear);
        p.Disc(114, 56, 20, kBear);
        p.Disc(80, 100, 52, kBear);
        p.Disc(80, 120, 24, kBearLight);
        p.Disc(80, 108, 8, kInk);
        p.Rect(20, 160, 120, 36, kBear);
    } else {
        p.Disc(80, 104, 46, kSkin);
        p.Rect(30, 40, 100, 30, kCap);
        p.Rect(24, 66, 112, 10, kCap);
        p.Rect(44, 124, 72, 30, kBark);
        p.Rect(20, 164, 120, 32, kShirt);
    }
    p.Disc(62, 96, 6, kInk);
    p.Disc(98, 96, 6, kInk);
    p.Outline(kInk);
    return img;
}

// One hero or the two side by side, bright when selected.
PixelImage ModeCharacter(bool two, bool selected) {
    PixelImage img(160, 120);
    Painter p(img);
    const Color32 card = selected ? kSky : kDim;
    p.Rect(4, 4, 152, 112, card);
    const auto head = [&](float cx, bool bear) {
        p.Disc(cx, 62, 30, bear ? kBear : kSkin);
        if (!bear) p.Rect(static_cast<int>(cx) - 30, 28, 60, 16, kCap);
        p.Disc(cx - 10, 60, 4, kInk);
        p.Disc(cx + 10, 60, 4, kInk);
    };
    // The two centres are 56 apart with a radius of 30, so the heads overlap by 4 pixels and the
    // bear, drawn second, lies in front.
    if (two) {
        head(52, false);
        head(108, true);
    } else {
        head(80, false);
    }
    p.Outline(kInk);
    return img;
}

// Laid over the character not chosen on the desktop.
PixelImage BlueMask() {
    PixelImage img(16, 16);
    Painter p(img);
    // One flat translucent colour, so stretching the small square shows no pattern.
    p.Rect(0, 0, 16, 16, Color32{40, 70, 200, 150});
    return img;
}

// 0 and 1 pick their own designs and any other number gives the left-to-right bands.
// WriteMenuScreens pairs the numbers with the sprite names.
PixelImage Flag(int which) {
    PixelImage img(48, 32);
    Painter p(img);
    if (which == 0) {  // red cross on white, blue corners
        p.Rect(0, 0, 48, 32, kBlue);
        p.Line(0, 0, 48, 32, 5, kWhite);
        p.Line(48, 0, 0, 32, 5, kWhite);
        // The white arms must go over the diagonals and under the red ones. They are 10 wide
        // against 6, which leaves a 2-pixel white border on each side of the red.
        p.Rect(0, 11, 48, 10, kWhite);
        p.Rect(19, 0, 10, 32, kWhite);
        p.Rect(0, 13, 48, 6, kRed);
        p.Rect(21, 0, 6, 32, kRed);
    } else if (which == 1) {  // three bands, top to bottom
        p.Rect(0, 0, 48, 11, kBlack);
        p.Rect(0, 11, 48, 11, kRed);
        // 32 rows do not divide by three, so the last band is 10 high instead of 11.
        p.Rect(0, 22, 48, 10, kGoldMenu);
    } else {  // three bands, left to right
        p.Rect(0, 0, 16, 32, kBlue);
        p.Rect(16, 0, 16, 32, kWhite);
        p.Rect(32, 0, 16, 32, kRed);
    }
    p.Outline(kInk);
    return img;
}

}  // namespace

bool WriteMenuScreens(const std::string& dir, std::string& error) {
    SheetBuilder sheet("menu_screens", 100);
    sheet.Add("button_plank", Plank(280, 72, kPlank, kPlankDark));
    sheet.Add("button_plank_small", Plank(200, 56, kPlank, kPlankDark));
    sheet.Add("panel", Plank(560, 420, kPlankDark, kBark));
    sheet.Add("button_back", BackButton());
    sheet.Add("music_on", AudioToggle(true, true));
    sheet.Add("music_off", AudioToggle(true, false));
    sheet.Add("sfx_on", AudioToggle(false, true));
    sheet.Add("sfx_off", AudioToggle(false, false));
    sheet.Add("arrow_left_active", Arrow(false, true));
    sheet.Add("arrow_left_inactive", Arrow(false, false));
    sheet.Add("arrow_right_active", Arrow(true, true));
    sheet.Add("arrow_right_inactive", Arrow(true, false));
    sheet.Add("portrait_woodhew", Portrait(false));
    sheet.Add("portrait_bear", Portrait(true));
    sheet.Add("mode_single_selected", ModeCharacter(false, true));
    sheet.Add("mode_single_deselected", ModeCharacter(false, false));
    sheet.Add("mode_multi_selected", ModeCharacter(true, true));
    sheet.Add("mode_multi_deselected", ModeCharacter(true, false));
    sheet.Add("mode_plate_selected", Plank(160, 40, kGoldMenu, kPlankDark));
    // With kInk as the edge, the 3-pixel frame is itself the dark border, and Outline adds no
    // further ring beside its own colour.
    sheet.Add("mode_plate_deselected", Plank(160, 40, kDim, kInk));
    sheet.Add("mask_blue", BlueMask());
    sheet.Add("flag_en", Flag(0));
    sheet.Add("flag_de", Flag(1));
    sheet.Add("flag_fr", Flag(2));
    return sheet.Write(dir, error);
}

}  // namespace artgen
