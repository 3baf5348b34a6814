// The rescue bubble: a soap bubble with the carried hero's head inside, one picture per hero.

#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr int kSize = 56;
constexpr float kCentre = kSize / 2.0f;
constexpr Color32 kRim{150, 215, 255, 230};
constexpr Color32 kFilm{190, 230, 255, 80};
constexpr Color32 kShine{255, 255, 255, 210};

void DrawHead(Painter& p, bool bear) {
    const float cx = kCentre, cy = kCentre + 2;
    if (bear) {
        p.Disc(cx - 10, cy - 11, 5, kBear);
        p.Disc(cx + 10, cy - 11, 5, kBear);
        p.Disc(cx, cy, 14, kBear);
        p.Disc(cx, cy + 5, 6, kBearLight);
        p.Disc(cx, cy + 2, 2, kInk);
    } else {
        p.Disc(cx, cy, 13, kSkin);
        // The centre is (28, 30), so the crown fills rows 15 to 22 and the brim rows 22 to 24,
        // which leaves the eyes at row 29 clear of the cap.
        p.Rect(static_cast<int>(cx) - 13, static_cast<int>(cy) - 15, 26, 8, kCap);
        p.Rect(static_cast<int>(cx) - 15, static_cast<int>(cy) - 8, 30, 3, kCap);
        p.Rect(static_cast<int>(cx) - 8, static_cast<int>(cy) + 6, 16, 6, kBark);
    }
    // Eyes shut: the carried hero is out of the game until popped.
    p.Line(cx - 7, cy - 1, cx - 3, cy - 1, 1.5f, kInk);
    p.Line(cx + 3, cy - 1, cx + 7, cy - 1, 1.5f, kInk);
}

PixelImage Bubble(bool bear) {
    PixelImage img(kSize, kSize);
    Painter p(img);
    p.Disc(kCentre, kCentre, kCentre - 1, kRim);
    // Two pixels smaller in radius than the disc before it (25 against 27), so a 2-pixel ring
    // keeps the plain rim colour.
    p.Disc(kCentre, kCentre, kCentre - 3, kFilm);
    DrawHead(p, bear);
    // The highlights come after the head because they lie on the bubble in front of it: the larger
    // one, centred at (16, 15), overlaps the bear's left ear at (18, 19).
    p.Disc(kCentre - 12, kCentre - 13, 4, kShine);
    p.Disc(kCentre - 17, kCentre - 6, 2, kShine);
    return img;
}

}  // namespace

bool WriteBubble(const std::string& dir, std::string& error) {
    SheetBuilder sheet("bubble", 32);
    sheet.Add("bubble_woodhew", Bubble(false));
    sheet.Add("bubble_bear", Bubble(true));
    return sheet.Write(dir, error);
}

}  // namespace artgen
