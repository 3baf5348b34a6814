#pragma once
// Drawing programmer art into an image: filled rectangles and discs, lines and outlines, in
// pixel coordinates from the top-left corner (as the sheet rects are).

#include "engine/render/PixelImage.h"

namespace artgen {

using engine::render::Color32;
using engine::render::PixelImage;

class Painter {
public:
    explicit Painter(PixelImage& image) : image_(image) {}

    void Rect(int x, int y, int w, int h, Color32 c) { image_.FillRect(x, y, w, h, c); }
    void Disc(float cx, float cy, float radius, Color32 c);
    void Line(float x0, float y0, float x1, float y1, float width, Color32 c);
    // A one-pixel dark edge around every opaque pixel that touches a transparent one.
    void Outline(Color32 c);
    // Scattered single pixels of c over the opaque pixels of a rect (texture noise), seeded.
    void Speckle(int x, int y, int w, int h, Color32 c, int everyNth, unsigned seed);

private:
    PixelImage& image_;
};

// Palette shared by the sheets (the hero's colours match the intro video's).
namespace palette {
constexpr Color32 kClear{0, 0, 0, 0};
constexpr Color32 kInk{30, 24, 32, 255};
constexpr Color32 kSkin{242, 191, 153, 255};
constexpr Color32 kCap{217, 38, 26, 255};
constexpr Color32 kShirt{191, 51, 38, 255};
constexpr Color32 kTrousers{51, 77, 179, 255};
constexpr Color32 kBoots{64, 40, 24, 255};
constexpr Color32 kBark{102, 64, 31, 255};
constexpr Color32 kSteel{191, 191, 204, 255};
constexpr Color32 kBear{115, 66, 36, 255};
constexpr Color32 kBearLight{166, 112, 71, 255};
constexpr Color32 kGrass{76, 175, 80, 255};
constexpr Color32 kGrassDark{46, 125, 50, 255};
constexpr Color32 kEarth{141, 96, 62, 255};
constexpr Color32 kEarthDark{109, 72, 45, 255};
constexpr Color32 kStone{150, 150, 160, 255};
constexpr Color32 kPlank{196, 140, 80, 255};
constexpr Color32 kPlankDark{150, 100, 55, 255};
constexpr Color32 kFlower{255, 214, 64, 255};
constexpr Color32 kWhite{255, 255, 255, 255};
}  // namespace palette

}  // namespace artgen
