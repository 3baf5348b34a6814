// The on-screen controls: four round action buttons with their signs, a stick base and a knob,
// each with a pressed look (darker, sunk by two pixels). Half-transparent, so the level shows through.

#include <cmath>
#include <string>

#include "Painter.h"
#include "SheetBuilder.h"
#include "Sheets.h"

namespace artgen {
namespace {

using namespace palette;
constexpr float kPi = 3.14159265f;
constexpr int kButton = 96;
constexpr int kBase = 160;
constexpr int kKnob = 64;

Color32 Alpha(Color32 c, uint8_t a) { return {c.r, c.g, c.b, a}; }
// Keeps 70 percent of each colour channel, rounded down (175 becomes 122), and leaves alpha as it
// was.
Color32 Darker(Color32 c) {
    return {static_cast<uint8_t>(c.r * 0.7f), static_cast<uint8_t>(c.g * 0.7f), static_cast<uint8_t>(c.b * 0.7f), c.a};
}

// The sign drawn on a button, centred at (cx, cy).
enum class Sign { Jump, Attack, Action, Throw };

// All offsets are relative to the centre, so a pressed button moves its sign just by passing a
// lower cy.
void DrawSign(Painter& p, Sign sign, float cx, float cy, Color32 c) {
    switch (sign) {
        case Sign::Jump:  // an arrow up
            p.Line(cx, cy + 18, cx, cy - 16, 8, c);
            p.Line(cx, cy - 20, cx - 16, cy - 2, 8, c);
            p.Line(cx, cy - 20, cx + 16, cy - 2, 8, c);
            break;
        case Sign::Attack:  // a fist: knuckles over a palm
            p.Rect(static_cast<int>(cx - 16), static_cast<int>(cy - 6), 32, 20, c);
            // Knuckles of radius 5 stand 8 apart, so they overlap into one row with a bumpy top.
            for (int i = 0; i < 4; ++i) p.Disc(cx - 12 + i * 8, cy - 8, 5, c);
            p.Disc(cx - 18, cy + 4, 5, c);
            break;
        case Sign::Action:  // a hand pointing: a ring with a dot
            for (int i = 0; i < 24; ++i) {
                const float a = i * 2 * kPi / 24;
                // The 24 discs are about 4.7 pixels apart and 7 wide, so they join into an
                // unbroken ring.
                p.Disc(cx + 18 * std::cos(a), cy + 18 * std::sin(a), 3.5f, c);
            }
            p.Disc(cx, cy, 7, c);
            break;
        case Sign::Throw:  // an axe turning: handle and head
            p.Line(cx - 16, cy + 18, cx + 10, cy - 12, 6, c);
            p.Disc(cx + 12, cy - 12, 11, c);
            // The rectangle starts at the centre of the head disc and takes away its right half,
            // leaving a flat-sided blade.
            p.Rect(static_cast<int>(cx + 12), static_cast<int>(cy - 24), 12, 24, kClear);
            break;
    }
}

PixelImage Button(Color32 face, Sign sign, bool pressed) {
    PixelImage img(kButton, kButton);
    Painter p(img);
    const float c = kButton / 2.0f, sink = pressed ? 2.0f : 0.0f;
    const Color32 body = pressed ? Darker(face) : face;
    // The shadow ignores sink: pressing moves the face from 3 pixels above the shadow's centre to
    // 1, which makes the button look pushed in.
    p.Disc(c, c + 3, c - 3, Alpha(kInk, 110));  // shadow
    p.Disc(c, c + sink, c - 5, Alpha(body, 200));
    // Together with the next disc this forms a rim light. Unpressed, the light disc spans rows 9
    // to 83 and the face over it 13 to 83, so 4 pixels show at the top and none at the bottom. A
    // pressed button uses the body colour here and loses the light.
    p.Disc(c, c + sink - 2, c - 11, Alpha(pressed ? body : Color32{255, 255, 255, 255}, pressed ? 200 : 60));
    p.Disc(c, c + sink, c - 13, Alpha(body, 200));
    DrawSign(p, sign, c, c + sink, Alpha(kWhite, 235));
    return img;
}

PixelImage StickBase() {
    PixelImage img(kBase, kBase);
    Painter p(img);
    const float c = kBase / 2.0f;
    p.Disc(c, c, c - 2, Alpha(kInk, 90));
    p.Disc(c, c, c - 8, Alpha(kSteel, 70));
    p.Disc(c, c, c - 14, Alpha(kInk, 60));
    for (int i = 0; i < 4; ++i) {  // direction marks
        const float a = i * kPi / 2;
        // The marks sit 56 pixels from the centre, at right, bottom, left and top in image
        // coordinates; the first is at (136, 80).
        p.Disc(c + (c - 24) * std::cos(a), c + (c - 24) * std::sin(a), 5, Alpha(kWhite, 120));
    }
    return img;
}

PixelImage Knob(bool pressed) {
    PixelImage img(kKnob, kKnob);
    Painter p(img);
    const float c = kKnob / 2.0f;
    // The pressed knob changes only in colour and in the strength of its highlight; it does not
    // sink as the buttons do.
    const Color32 body = pressed ? Darker(kSteel) : kSteel;
    p.Disc(c, c + 2, c - 2, Alpha(kInk, 120));
    p.Disc(c, c, c - 4, Alpha(body, 230));
    p.Disc(c - 6, c - 6, c / 3, Alpha(kWhite, pressed ? 60 : 110));
    return img;
}

}  // namespace

bool WriteTouchControls(const std::string& dir, std::string& error) {
    SheetBuilder sheet("touch_controls", 100);
    struct ButtonArt {
        const char* name;
        Color32 face;
        Sign sign;
    };
    const ButtonArt buttons[] = {{"touch_jump", {76, 175, 80, 255}, Sign::Jump},
                                 {"touch_attack", {217, 38, 26, 255}, Sign::Attack},
                                 {"touch_action", {51, 77, 179, 255}, Sign::Action},
                                 {"touch_throw", {230, 150, 30, 255}, Sign::Throw}};
    // Both looks have the same size and the default centre pivot, so swapping the sprites shifts
    // nothing but the drawn sink.
    for (const ButtonArt& b : buttons) {
        sheet.Add(b.name, Button(b.face, b.sign, false));
        sheet.Add(std::string(b.name) + "_pressed", Button(b.face, b.sign, true));
    }
    sheet.Add("touch_stick_base", StickBase());
    sheet.Add("touch_stick_knob", Knob(false));
    sheet.Add("touch_stick_knob_pressed", Knob(true));
    return sheet.Write(dir, error);
}

}  // namespace artgen
