// The pick-ups: coins worth 1, 2 and 5 (four spin frames each), the health point, the extra life,
// the six level letters (four glint frames each), the letters reward chest, and the hero's action
// tip and "no" sign; 32 pixels per unit.

#include <algorithm>
#include <cmath>
#include <string>

#include "BlockLetters.h"
#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr int kUnit = 32;
// Used for both the coin spin and the letter glint. A larger count needs more factors in Coin's
// squeeze table, where missing ones would be zero, and a smaller glint step in Letter, whose fifth
// frame would start at x 30 of 32.
constexpr int kSpinFrames = 4;
constexpr Color32 kGoldCoin{255, 200, 40, 255};
constexpr Color32 kGoldDark{200, 140, 20, 255};
constexpr Color32 kSilver{210, 215, 230, 255};
constexpr Color32 kSilverDark{140, 145, 165, 255};
constexpr Color32 kCopper{214, 120, 60, 255};
constexpr Color32 kCopperDark{150, 80, 40, 255};
constexpr Color32 kHeartRed{220, 40, 50, 255};
constexpr Color32 kLeaf{70, 190, 90, 255};

// A filled ellipse; Painter has only discs.
void Ellipse(PixelImage& img, float cx, float cy, float rx, float ry, Color32 c) {
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Scales both axes to a unit circle, so neither radius may be zero. Scanning the whole
            // image keeps every write in bounds, whatever the radii.
            const float dx = (x + 0.5f - cx) / rx, dy = (y + 0.5f - cy) / ry;
            if (dx * dx + dy * dy <= 1) img.Set(x, y, c);
        }
}

// Fakes the spin by narrowing only the horizontal radius: full, 0.6, 0.2, then 0.6 again, so the
// frames loop smoothly. The radius is one less than half the size to leave room for the outline.
PixelImage Coin(int size, Color32 face, Color32 rim, int frame) {
    const float squeeze[kSpinFrames] = {1.0f, 0.6f, 0.2f, 0.6f};
    PixelImage img(size, size);
    const float r = size / 2.0f - 1;
    const float rx = std::max(1.0f, r * squeeze[frame]);
    Ellipse(img, size / 2.0f, size / 2.0f, rx, r, rim);
    // The floor of 0.5 matters edge-on: size 14 gives rx 1.2, and taking off the 2-pixel rim would
    // make it negative. At 0.5 the ellipse reaches no pixel centre, so that frame shows rim alone.
    Ellipse(img, size / 2.0f, size / 2.0f, std::max(0.5f, rx - 2), r - 2, face);
    if (frame == 0) Painter(img).Rect(size / 2 - 1, size / 4, 2, size / 2, rim);  // the stamp
    Painter(img).Outline(kInk);
    return img;
}

void HeartShape(Painter& p, int size, Color32 c) {
    const float q = size / 4.0f;
    p.Disc(q * 1.3f, q * 1.4f, q, c);
    p.Disc(q * 2.7f, q * 1.4f, q, c);
    for (int y = 0; y < size; ++y) {
        // Half the row's width, shrinking evenly from the discs' centre line to the bottom. For
        // size 20 it is 10 at y 7, 5 at y 13 and 0 at y 19, where the test below skips the row.
        const float half = (size / 2.0f) * (1 - (y - q * 1.4f) / (size - q * 1.6f));
        if (y >= q * 1.4f && half > 0) p.Rect(static_cast<int>(size / 2.0f - half), y, static_cast<int>(2 * half), 1, c);
    }
}

PixelImage HealthPoint() {
    PixelImage img(20, 20);
    Painter p(img);
    HeartShape(p, 20, kHeartRed);
    p.Rect(8, 5, 4, 10, kWhite);
    p.Rect(5, 8, 10, 4, kWhite);
    p.Outline(kInk);
    return img;
}

PixelImage Life() {
    PixelImage img(24, 24);
    Painter p(img);
    p.Disc(12, 12, 11, kLeaf);
    p.Disc(12, 13, 7, kSkin);
    p.Rect(5, 4, 14, 5, kCap);
    p.Disc(9.5f, 13, 1.2f, kInk);
    p.Disc(14.5f, 13, 1.2f, kInk);
    p.Outline(kInk);
    return img;
}

PixelImage Letter(char letter, int frame) {
    PixelImage img(kUnit, kUnit);
    Painter p(img);
    // Though translucent, this backing counts as filled for Outline, so the ink ring follows the
    // disc.
    p.Disc(16, 16, 15, {255, 230, 120, 110});
    DrawBlockLetter(p, letter, 0.8f, kGoldCoin);
    p.Outline(kInk);
    // A glint that walks across the letter.
    const int gx = 6 + frame * 6;
    // Starts at x 6, 12, 18 and 24 over the four frames. It comes after Outline because its last
    // position pokes out of the disc and would otherwise get an ink edge.
    p.Line(static_cast<float>(gx), 26, static_cast<float>(gx + 5), 6, 2, {255, 255, 255, 200});
    return img;
}

// Both states share the canvas, body and lock, so swapping the sprites moves only the lid and
// reveals the coin.
PixelImage Chest(bool open) {
    PixelImage img(kUnit, 26);
    Painter p(img);
    p.Rect(2, 10, 28, 15, kPlank);
    p.Rect(2, 10, 28, 2, kPlankDark);
    if (open) {
        p.Rect(3, 1, 26, 6, kPlankDark);
        p.Disc(16, 10, 5, kGoldCoin);
    } else {
        // The lid covers rows 4 to 10, hiding the upper row of the dark strip and leaving row 11
        // as the seam.
        p.Rect(2, 4, 28, 7, kPlank);
    }
    p.Rect(14, 11, 4, 5, kGoldDark);
    p.Outline(kInk);
    return img;
}

// The action button's tip: a pad button (K) or a touch button, pulsing over two frames.
PixelImage ActionTip(bool touch, int frame) {
    PixelImage img(20, 20);
    Painter p(img);
    // The larger frame grows by one pixel on every side, from 16 to 18 across, and still leaves
    // the outer pixel of the canvas for the outline.
    const float r = frame == 0 ? 8.5f : 9.5f;
    p.Disc(10, 10, r, touch ? Color32{80, 160, 255, 230} : Color32{70, 200, 90, 230});
    if (touch) {
        p.Disc(10, 10, 3, kWhite);
    } else {
        p.Line(7, 5, 7, 15, 2, kWhite);
        p.Line(8, 10, 13, 5, 2, kWhite);
        p.Line(8, 10, 13, 15, 2, kWhite);
    }
    p.Outline(kInk);
    return img;
}

// The "no" sign: a red ring with a bar.
PixelImage Denied() {
    PixelImage img(20, 20);
    Painter p(img);
    p.Disc(10, 10, 9, kHeartRed);
    // Cuts the hole by writing transparent pixels, which works only if Set replaces a pixel
    // instead of blending. It must precede the bar, which crosses the hole, and Outline, which
    // then inks the ring's inner edge too.
    p.Disc(10, 10, 6, kClear);
    p.Line(5, 15, 15, 5, 3, kHeartRed);
    p.Outline(kInk);
    return img;
}

}  // namespace

bool WritePickups(const std::string& dir, std::string& error) {
    SheetBuilder sheet("pickups", kUnit);
    const struct {
        int value, size;
        Color32 face, rim;
    } coins[] = {{1, 14, kCopper, kCopperDark}, {2, 16, kSilver, kSilverDark}, {5, 20, kGoldCoin, kGoldDark}};
    // Names carry the coin's value and then the frame, so the last one is coin_5_3.
    for (const auto& c : coins)
        for (int f = 0; f < kSpinFrames; ++f)
            sheet.Add("coin_" + std::to_string(c.value) + "_" + std::to_string(f), Coin(c.size, c.face, c.rim, f));
    sheet.Add("health_point", HealthPoint());
    sheet.Add("life", Life());
    // Sprites are numbered by position in the word, so letter_4 is the N. The loop stops at 6 to
    // leave out the terminating zero.
    const char letters[] = "HEWING";
    for (int i = 0; i < 6; ++i)
        for (int f = 0; f < kSpinFrames; ++f)
            sheet.Add("letter_" + std::to_string(i) + "_" + std::to_string(f), Letter(letters[i], f));
    sheet.Add("reward_chest", Chest(false), {0.5f, 0});
    sheet.Add("reward_chest_open", Chest(true), {0.5f, 0});
    for (int f = 0; f < 2; ++f) {
        sheet.Add("action_tip_pad_" + std::to_string(f), ActionTip(false, f));
        sheet.Add("action_tip_touch_" + std::to_string(f), ActionTip(true, f));
    }
    sheet.Add("action_denied", Denied());
    return sheet.Write(dir, error);
}

}  // namespace artgen
