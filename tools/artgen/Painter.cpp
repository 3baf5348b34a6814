/*
 * Turns shapes into pixels written straight into the image the Painter refers to, which must
 * outlive it. Lines are rows of overlapping discs, so both share one coverage test. Outline and
 * Speckle instead read what is already there, so they belong after the shapes they decorate.
 */
#include "Painter.h"

#include <algorithm>
#include <cmath>

namespace artgen {

void Painter::Disc(float cx, float cy, float r, Color32 c) {
    int x0 = static_cast<int>(std::floor(cx - r)), x1 = static_cast<int>(std::ceil(cx + r));
    int y0 = static_cast<int>(std::floor(cy - r)), y1 = static_cast<int>(std::ceil(cy + r));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Tests the pixel's centre, so a disc at 10 with radius 3 covers columns 7 to 12.
            // Bounds are left to Set, and callers such as Flag do draw past the edge.
            float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
            if (dx * dx + dy * dy <= r * r) image_.Set(x, y, c);
        }
}

void Painter::Line(float x0, float y0, float x1, float y1, float width, Color32 c) {
    float len = std::hypot(x1 - x0, y1 - y0);
    // Discs sit about half a pixel apart, which leaves no gaps. The minimum of 1 keeps a
    // zero-length line from dividing by zero.
    int steps = std::max(1, static_cast<int>(len * 2));
    for (int i = 0; i <= steps; ++i) {
        float t = static_cast<float>(i) / steps;
        Disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2, c);
    }
}

void Painter::Outline(Color32 c) {
    PixelImage copy = image_;
    for (int y = 0; y < copy.height(); ++y)
        for (int x = 0; x < copy.width(); ++x) {
            if (copy.At(x, y).a != 0) continue;
            bool edge = false;
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                int nx = x + dx, ny = y + dy;
                // Any non-zero alpha counts as filled. Neighbours already in the outline colour
                // are ignored, so ink shapes do not grow a second edge.
                if (nx >= 0 && ny >= 0 && nx < copy.width() && ny < copy.height() && copy.At(nx, ny).a != 0 &&
                    !(copy.At(nx, ny) == c))
                    edge = true;
            }
            if (edge) image_.Set(x, y, c);
        }
}

void Painter::Speckle(int x, int y, int w, int h, Color32 c, int everyNth, unsigned seed) {
    unsigned s = seed * 2654435761u + 1;
    for (int yy = y; yy < y + h; ++yy)
        for (int xx = x; xx < x + w; ++xx) {
            // Advances even for skipped pixels, so the pattern depends on the seed and the rect's
            // size, not on the picture. everyNth must not be zero.
            s = s * 1664525u + 1013904223u;
            if ((s >> 24) % static_cast<unsigned>(everyNth) == 0 && xx >= 0 && yy >= 0 && xx < image_.width() &&
                yy < image_.height() && image_.At(xx, yy).a != 0)
                image_.Set(xx, yy, c);
        }
}

}  // namespace artgen
