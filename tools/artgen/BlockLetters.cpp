/*
 * Draws one block letter as a few thick strokes: the letter picks its stroke list in a switch, and
 * a small functor scales each line before it goes to the painter.
 */
#include "BlockLetters.h"

namespace artgen {
namespace {

struct Strokes {
    Painter& p;
    float s;
    Color32 c;
    // Thickness scales too: at scale 0.5 a stroke is 3 pixels wide.
    void operator()(float x0, float y0, float x1, float y1) const { p.Line(x0 * s, y0 * s, x1 * s, y1 * s, 6 * s, c); }
};

}  // namespace

void DrawBlockLetter(Painter& p, char letter, float scale, Color32 c) {
    const Strokes stroke{p, scale, c};
    switch (letter) {
        case 'H': stroke(10, 6, 10, 34); stroke(30, 6, 30, 34); stroke(10, 20, 30, 20); break;
        case 'E': stroke(11, 6, 11, 34); stroke(11, 7, 30, 7); stroke(11, 20, 26, 20); stroke(11, 33, 30, 33); break;
        case 'W': stroke(6, 6, 12, 34); stroke(12, 34, 20, 16); stroke(20, 16, 28, 34); stroke(28, 34, 34, 6); break;
        case 'I': stroke(20, 6, 20, 34); stroke(13, 7, 27, 7); stroke(13, 33, 27, 33); break;
        case 'N': stroke(10, 6, 10, 34); stroke(10, 6, 30, 34); stroke(30, 6, 30, 34); break;
        case 'G':
            stroke(30, 8, 12, 8); stroke(11, 7, 11, 33); stroke(11, 33, 30, 33); stroke(30, 33, 30, 21);
            stroke(30, 21, 22, 21);
            break;
        // Characters without a case, lower case included, draw nothing and report nothing.
        default: break;
    }
}

}  // namespace artgen
