/*
 * Draws terrain tiles, a small test sheet and a bitmap font, and packs each set through
 * SheetBuilder. The drawing helpers return finished images, painted back to front so that later
 * shapes cover earlier ones. Each public function fills its own builder and ends with Write,
 * passing on its result and error text. The font function can also fail earlier, before anything
 * is written, when the font file or SDL_ttf is not available.
 */
#include "Sheets.h"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>

#include "Painter.h"
#include "SheetBuilder.h"

namespace artgen {
namespace {

using namespace palette;
constexpr float kPi = 3.14159265f;
constexpr int kTile = 32;

PixelImage Blank(int w, int h) { return PixelImage(w, h); }

// --- tiles ---

PixelImage Ground(bool top, bool left, bool right, unsigned seed) {
    PixelImage img = Blank(kTile, kTile);
    Painter p(img);
    p.Rect(0, 0, kTile, kTile, kEarth);
    p.Speckle(0, 0, kTile, kTile, kEarthDark, 7, seed);
    // The seed moves the stone within x 8 to 20 and y 20 to 26, which keeps it below the grass.
    // Seed 1 puts it at (9, 21).
    p.Disc(8 + seed % 13, 20 + seed % 7, 2.5f, kStone);
    if (top) {
        p.Rect(0, 0, kTile, 7, kGrass);
        p.Rect(0, 7, kTile, 2, kGrassDark);
        // The hanging blades are 1 to 3 rows long. With seed 1 the lengths at x = 1, 5 and 9 are
        // 3, 1 and 2.
        for (int x = 1; x < kTile; x += 4) p.Rect(x, 9, 2, 1 + (x * 7 + static_cast<int>(seed)) % 3, kGrassDark);
    }
    // Rounded outer corners at the ends of a platform.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4 - y; ++x) {
            if (left && top) img.Set(x, y, kClear);
            if (right && top) img.Set(kTile - 1 - x, y, kClear);
        }
    // On a top cell the edge starts at row 4, below the cut corner, or it would paint the cleared
    // pixels again.
    if (left) p.Rect(0, top ? 4 : 0, 1, kTile, kEarthDark);
    if (right) p.Rect(kTile - 1, top ? 4 : 0, 1, kTile, kEarthDark);
    return img;
}

PixelImage OneWay(int part) {  // 0 left, 1 middle, 2 right
    PixelImage img = Blank(kTile, kTile);
    Painter p(img);
    p.Rect(0, 0, kTile, 9, kPlank);
    p.Rect(0, 9, kTile, 2, kPlankDark);
    // The seams fall at x = 7, 19 and 31.
    for (int x = 7; x < kTile; x += 12) p.Rect(x, 1, 1, 8, kPlankDark);
    if (part == 0) p.Rect(2, 11, 3, 8, kPlankDark);
    if (part == 2) p.Rect(kTile - 5, 11, 3, 8, kPlankDark);
    p.Outline(kInk);
    return img;
}

PixelImage Ladder() {
    PixelImage img = Blank(kTile, kTile);
    Painter p(img);
    p.Rect(5, 0, 4, kTile, kPlankDark);
    p.Rect(kTile - 9, 0, 4, kTile, kPlankDark);
    // The rungs fill exactly the 14 columns between the two rails, x 9 to 22.
    for (int y = 4; y < kTile; y += 9) p.Rect(9, y, kTile - 18, 3, kPlank);
    return img;
}

PixelImage Decoration(int kind) {
    PixelImage img = Blank(kTile, kTile);
    Painter p(img);
    switch (kind) {
        case 0:  // grass tuft
            // Roots are 3 pixels apart and tips 4, so the blades fan out. Odd blades end 3 rows
            // lower.
            for (int i = 0; i < 5; ++i) p.Line(10 + i * 3, 31, 8 + i * 4, 20 + (i % 2) * 3, 2, i % 2 ? kGrass : kGrassDark);
            break;
        case 1:  // flower
            p.Line(16, 31, 16, 18, 2, kGrassDark);
            // Five petals, 72 degrees apart on a circle of radius 4. The heart comes after them so
            // that it stays on top.
            for (int i = 0; i < 5; ++i) p.Disc(16 + 4 * std::cos(i * 2 * kPi / 5), 15 + 4 * std::sin(i * 2 * kPi / 5), 2.5f, kWhite);
            p.Disc(16, 15, 2.5f, kFlower);
            break;
        case 2:  // rock
            p.Disc(16, 27, 9, kStone);
            // Cuts the disc to a flat base. This needs Rect to replace pixels, not blend kClear
            // over them.
            p.Rect(4, 28, 24, 4, kClear);
            p.Disc(13, 24, 2, kWhite);
            break;
        default:  // bush
            p.Disc(10, 24, 7, kGrassDark);
            p.Disc(22, 24, 7, kGrassDark);
            p.Disc(16, 19, 8, kGrass);
            p.Rect(0, 30, kTile, 2, kClear);
            break;
    }
    p.Outline(kInk);
    return img;
}

}  // namespace

bool WriteTiles(const std::string& dir, std::string& error) {
    SheetBuilder sheet("tiles", kTile);
    sheet.Add("ground_top", Ground(true, false, false, 1));
    sheet.Add("ground_top_left", Ground(true, true, false, 2));
    sheet.Add("ground_top_right", Ground(true, false, true, 3));
    sheet.Add("ground_fill", Ground(false, false, false, 4));
    sheet.Add("ground_fill_left", Ground(false, true, false, 5));
    sheet.Add("ground_fill_right", Ground(false, false, true, 6));
    sheet.Add("one_way_left", OneWay(0));
    sheet.Add("one_way_middle", OneWay(1));
    sheet.Add("one_way_right", OneWay(2));
    sheet.Add("ladder", Ladder());
    const char* decorations[] = {"grass_tuft", "flower", "rock", "bush"};
    // The index is also the kind passed to Decoration, so the names must keep the order of its
    // cases. Index 3 reaches the default case.
    for (int i = 0; i < 4; ++i) sheet.Add(decorations[i], Decoration(i), {0.5f, 0.5f});
    return sheet.Write(dir, error);
}

bool WriteTestSheet(const std::string& dir, std::string& error) {
    // At 8 pixels per unit the plain squares are one unit wide, the checker two and the circle
    // four.
    SheetBuilder sheet("test", 8);
    const std::pair<const char*, Color32> plain[] = {
        {"white", kWhite}, {"red", {255, 0, 0, 255}}, {"green", {0, 255, 0, 255}}, {"blue", {0, 0, 255, 255}}};
    for (auto& [name, c] : plain) sheet.Add(name, PixelImage(8, 8, c));
    PixelImage checker(16, 16, kWhite);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (((x / 4) + (y / 4)) % 2) checker.Set(x, y, kInk);
    sheet.Add("checker", checker);
    PixelImage arrow = Blank(16, 16);
    Painter a(arrow);
    a.Rect(1, 6, 9, 4, kWhite);
    // The head narrows by one row on each side per column, from 12 rows at x = 10 to 2 at x = 15,
    // so the arrow points right.
    for (int i = 0; i < 6; ++i) a.Rect(10 + i, 2 + i, 1, 12 - 2 * i, kWhite);
    sheet.Add("arrow", arrow);
    PixelImage disc = Blank(32, 32);
    Painter(disc).Disc(16, 16, 16, kWhite);
    sheet.Add("circle", disc);
    return sheet.Write(dir, error);
}

bool WriteFont(const std::string& dir, std::string& error) {
    const std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    if (!std::filesystem::exists(path)) {
        error = path + ": the font is missing (fonts-dejavu-core)";
        return false;
    }
    // SDL_ttf is started only if the process has not done so already.
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
    if (!font) {
        error = path + ": " + TTF_GetError();
        return false;
    }
    SheetBuilder sheet("font", 16);
    const int height = TTF_FontHeight(font);
    for (Uint16 ch = 32; ch < 127; ++ch) {
        int minx, maxx, miny, maxy, advance;
        // A code without metrics is skipped, so the sheet can hold fewer than 95 glyphs.
        if (TTF_GlyphMetrics(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) continue;
        // The cell is as wide as the advance, not the ink, so the sprite width carries the
        // spacing. The minimum of 1 covers a zero advance.
        PixelImage cell(std::max(1, advance), height);
        if (SDL_Surface* s = TTF_RenderGlyph_Blended(font, ch, SDL_Color{255, 255, 255, 255})) {
            // FromSurface has to copy the pixels, because the surface is freed before glyph is
            // read.
            PixelImage glyph = PixelImage::FromSurface(s);
            SDL_FreeSurface(s);
            for (int y = 0; y < std::min(height, glyph.height()); ++y)
                for (int x = 0; x < std::min(cell.width(), glyph.width()); ++x) cell.Set(x, y, glyph.At(x, y));
        }
        // A glyph that failed to render is still added as a blank cell. The code becomes a decimal
        // number, so 'A' is "glyph_65".
        sheet.Add("glyph_" + std::to_string(ch), std::move(cell), {0, 0});
    }
    TTF_CloseFont(font);
    return sheet.Write(dir, error);
}

}  // namespace artgen
