// The heads-up display and the result screens: hearts, the two heads, the six letters (slot and
// lit), the pause button, the pause popup's toggles and off mark, the danger bar and the
// game-over hero's frames.

#include <cmath>
#include <string>

#include "BlockLetters.h"
#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr int kHeart = 32;
constexpr int kHead = 48;
constexpr int kLetter = 40;
constexpr Color32 kHeartRed{220, 40, 50, 255};
constexpr Color32 kGold{255, 200, 40, 255};
constexpr Color32 kDanger{230, 40, 30, 255};

Color32 Alpha(Color32 c, uint8_t a) { return {c.r, c.g, c.b, a}; }

PixelImage Heart(bool full) {
    PixelImage img(kHeart, kHeart);
    Painter p(img);
    const Color32 c = full ? kHeartRed : Alpha(kInk, 120);
    p.Disc(10, 11, 8, c);
    p.Disc(22, 11, 8, c);
    for (int y = 0; y < 14; ++y) p.Rect(3 + y, 13 + y, 26 - 2 * y, 1, c);
    if (full) p.Disc(9, 9, 3, Alpha(kWhite, 170));
    p.Outline(kInk);
    return img;
}

PixelImage Head(bool bear) {
    PixelImage img(kHead, kHead);
    Painter p(img);
    if (bear) {
        p.Disc(11, 11, 7, kBear);
        p.Disc(37, 11, 7, kBear);
        p.Disc(24, 26, 19, kBear);
        p.Disc(24, 32, 9, kBearLight);
        p.Disc(24, 28, 3, kInk);
    } else {
        p.Disc(24, 27, 18, kSkin);
        p.Rect(6, 6, 36, 12, kCap);
        p.Rect(4, 16, 40, 4, kCap);
        p.Rect(12, 34, 24, 8, kBark);  // beard
    }
    p.Disc(17, 24, 2.5f, kInk);
    p.Disc(31, 24, 2.5f, kInk);
    p.Outline(kInk);
    return img;
}

PixelImage Letter(char letter, bool lit) {
    PixelImage img(kLetter, kLetter);
    Painter p(img);
    if (lit) {
        DrawBlockLetter(p, letter, 1, kGold);
        p.Outline(kInk);
    } else {
        p.Disc(20, 20, 18, Alpha(kInk, 90));
        DrawBlockLetter(p, letter, 1, Alpha(kWhite, 70));
    }
    return img;
}

PixelImage PauseButton() {
    PixelImage img(72, 72);
    Painter p(img);
    p.Disc(36, 38, 33, Alpha(kInk, 120));
    p.Disc(36, 36, 32, Alpha(kSteel, 210));
    p.Rect(24, 20, 9, 32, kInk);
    p.Rect(39, 20, 9, 32, kInk);
    return img;
}

// A slide switch: knob right and green when on, left and grey when off.
PixelImage Toggle(bool on) {
    PixelImage img(96, 48);
    Painter p(img);
    const Color32 track = on ? kGrass : kStone;
    p.Disc(24, 24, 20, track);
    p.Disc(72, 24, 20, track);
    p.Rect(24, 4, 48, 41, track);
    p.Disc(on ? 72 : 24, 24, 16, kWhite);
    p.Outline(kInk);
    return img;
}

// A red slash laid over an icon whose setting is off.
PixelImage OffMark() {
    PixelImage img(48, 48);
    Painter p(img);
    p.Line(8, 8, 40, 40, 8, kDanger);
    p.Outline(kInk);
    return img;
}

// Warning stripes across the screen's edge.
PixelImage DangerBar() {
    PixelImage img(128, 24);
    Painter p(img);
    p.Rect(0, 0, 128, 24, kDanger);
    for (int x = -24; x < 128; x += 24) p.Line(static_cast<float>(x), 24, static_cast<float>(x + 16), 0, 8, kFlower);
    return img;
}

// The lumberjack sitting dazed, swaying; the last frame (standing) closes the set and is never looped.
PixelImage GameOverHero(int frame) {
    PixelImage img(96, 96);
    Painter p(img);
    const float sway = frame < 4 ? 4.0f * std::sin(static_cast<float>(frame) * 1.5708f) : 0.0f;
    const float headY = frame < 4 ? 40 : 22;
    p.Rect(28, 70, 40, 18, kTrousers);
    p.Rect(32, static_cast<int>(headY) + 12, 32, 30, kShirt);
    p.Disc(48 + sway, headY, 14, kSkin);
    p.Rect(static_cast<int>(34 + sway), static_cast<int>(headY) - 16, 28, 9, kCap);
    p.Line(42 + sway, headY - 2, 46 + sway, headY + 2, 2, kInk);  // crossed eyes
    p.Line(46 + sway, headY - 2, 42 + sway, headY + 2, 2, kInk);
    p.Line(50 + sway, headY - 2, 54 + sway, headY + 2, 2, kInk);
    p.Line(54 + sway, headY - 2, 50 + sway, headY + 2, 2, kInk);
    if (frame < 4) p.Disc(48 + 14 * std::cos(frame * 1.5708f), headY - 20, 3, kFlower);  // circling star
    p.Outline(kInk);
    return img;
}

}  // namespace

bool WriteHud(const std::string& dir, std::string& error) {
    SheetBuilder sheet("hud", 100);
    sheet.Add("heart_full", Heart(true));
    sheet.Add("heart_empty", Heart(false));
    sheet.Add("head_woodhew", Head(false));
    sheet.Add("head_bear", Head(true));
    const char letters[] = "HEWING";
    for (int i = 0; i < 6; ++i) {
        sheet.Add("letter_slot_" + std::to_string(i), Letter(letters[i], false));
        sheet.Add("letter_lit_" + std::to_string(i), Letter(letters[i], true));
    }
    sheet.Add("pause_button", PauseButton());
    sheet.Add("toggle_on", Toggle(true));
    sheet.Add("toggle_off", Toggle(false));
    sheet.Add("off_mark", OffMark());
    sheet.Add("danger_bar", DangerBar());
    for (int i = 0; i < 5; ++i) sheet.Add("game_over_" + std::to_string(i), GameOverHero(i));
    return sheet.Write(dir, error);
}

}  // namespace artgen
