/*
 * Breaks text into lines and either measures them or paints them into an image. Lay does the
 * shared work: it takes the runs from RichText, cuts them into words and stretches of spaces,
 * measures these with SDL_ttf and fills lines with them. Measure and Render both build on its
 * result, so wrapping follows the same rules in each. Lay works in whole pixels, and the callers
 * divide by the scale to return to canvas units.
 */
#include "engine/ui/TextLayout.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Font.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

namespace {

// A word or a stretch of spaces in a single face and colour; a line break can fall only between
// pieces.
struct Piece {
    std::string text;
    TTF_Font* face = nullptr;
    Color color;
    int width = 0;
    bool space = false;
};

struct Line {
    std::vector<Piece> pieces;
    int width = 0;
    // The largest ascent on the line, which gives pieces of different sizes a common baseline.
    int ascent = 0;
    int height = 0;
    float lineScale = 0;  // from <line-height>
    float lineUnits = 0;
};

struct Laid {
    std::vector<Line> lines;
    int width = 0;
    int height = 0;
    // Set when a run brings its own colour; Render then bakes colours into the pixels.
    bool colored = false;
};

// Returns no lines without a font or base face. Otherwise it starts with one line, so even empty
// text has the height of a line unless truncation removes it.
Laid Lay(std::string_view text, const TextSettings& s, bool wrap) {
    Laid out;
    if (!s.font) return out;
    const float scale = s.scale > 0 ? s.scale : 1;
    TTF_Font* baseFace = s.font->Get(static_cast<int>(std::lround(s.fontSize * scale)), s.bold, s.italic);
    if (!baseFace) return out;
    // Rounds to the nearest pixel: 99.7 becomes 100.
    const int maxWidth = static_cast<int>(std::floor(s.extents.x * scale + 0.5f));
    std::vector<TextRun> runs = RichText::Parse(text, s.richText);
    out.lines.emplace_back();
    auto newLine = [&] { out.lines.emplace_back(); };
    for (const TextRun& run : runs) {
        out.colored = out.colored || run.hasColor;
        int size = run.size > 0 ? run.size : s.fontSize;
        TTF_Font* face = s.font->Get(static_cast<int>(std::lround(size * scale)), s.bold || run.bold, s.italic || run.italic);
        if (!face) continue;
        Color color = run.hasColor ? run.color : s.color;
        size_t i = 0;
        while (i < run.text.size()) {
            char ch = run.text[i];
            if (ch == '\n') {
                // The newline's own face sets the line's minimum height, so a blank line inside
                // large text stays large.
                Line& l = out.lines.back();
                l.lineScale = run.lineHeightScale;
                l.lineUnits = run.lineHeightUnits;
                l.ascent = std::max(l.ascent, TTF_FontAscent(face));
                l.height = std::max(l.height, TTF_FontLineSkip(face));
                newLine();
                ++i;
                continue;
            }
            bool space = ch == ' ';
            size_t j = i;
            while (j < run.text.size() && run.text[j] != '\n' && (run.text[j] == ' ') == space) ++j;
            Piece p{run.text.substr(i, j - i), face, color, 0, space};
            int w = 0, h = 0;
            TTF_SizeUTF8(face, p.text.c_str(), &w, &h);
            p.width = w;
            i = j;
            Line* l = &out.lines.back();
            // With a limit of 100, a 60 wide word, a 5 wide space and a 50 wide word make 115, so
            // the second word starts a new line and the first line shrinks back to 60. A word too
            // wide for an empty line is not split and sticks out.
            if (wrap && !space && !l->pieces.empty() && l->width + p.width > maxWidth) {
                // Spaces at the break stay on neither line.
                while (!l->pieces.empty() && l->pieces.back().space) {
                    l->width -= l->pieces.back().width;
                    l->pieces.pop_back();
                }
                newLine();
                l = &out.lines.back();
            }
            // When wrapping, spaces that open a later line are dropped, while the first line keeps
            // its own. i is already past them, so the loop still advances.
            if (space && wrap && l->pieces.empty() && out.lines.size() > 1) continue;
            l->ascent = std::max(l->ascent, TTF_FontAscent(face));
            l->height = std::max(l->height, TTF_FontLineSkip(face));
            l->lineScale = run.lineHeightScale;
            l->lineUnits = run.lineHeightUnits;
            l->width += p.width;
            l->pieces.push_back(std::move(p));
        }
    }
    const int spacingBase = TTF_FontLineSkip(baseFace);
    for (size_t k = 0; k < out.lines.size(); ++k) {
        Line& l = out.lines[k];
        // A line without pieces or a newline of its own, such as the one after a final newline,
        // takes the base face's metrics.
        if (l.height == 0) {
            l.height = spacingBase;
            l.ascent = TTF_FontAscent(baseFace);
        }
        // Spacing changes the step down to a line, so the first line keeps its natural height. Two
        // lines of 20 at a spacing of 1.5 take 20 + 30 = 50 pixels.
        if (k == 0) continue;
        float h = static_cast<float>(l.height);
        // An absolute height wins over a relative one: 24 units at scale 2 make 48 pixels, before
        // lineSpacing is applied.
        if (l.lineUnits > 0) h = l.lineUnits * scale;
        else if (l.lineScale > 0) h *= l.lineScale;
        l.height = static_cast<int>(std::lround(h * s.lineSpacing));
    }
    // Lines that do not fit the rect's height are dropped when truncating.
    if (s.truncate && s.extents.y > 0) {
        const int maxHeight = static_cast<int>(std::floor(s.extents.y * scale + 0.5f));
        int total = 0;
        size_t keep = 0;
        for (; keep < out.lines.size(); ++keep) {
            // The first line that does not fit ends the text, even if a later, lower one would
            // fit. Heights of 20 and 30 in 45 pixels keep one line.
            if (total + out.lines[keep].height > maxHeight) break;
            total += out.lines[keep].height;
        }
        out.lines.resize(keep);
    }
    for (const Line& l : out.lines) {
        out.width = std::max(out.width, l.width);
        out.height += l.height;
    }
    return out;
}

int HorizontalIndex(TextAnchor a) { return static_cast<int>(a) % 3; }

}  // namespace

// The width is that of the text without wrapping, the height that of the text wrapped at the
// rect's width. The height ignores truncation, so it tells how much room the text needs, not how
// much it has.
Vec2 TextLayout::Measure(std::string_view text, const TextSettings& s) {
    const float scale = s.scale > 0 ? s.scale : 1;
    Laid free = Lay(text, s, false);
    TextSettings noTruncate = s;
    noTruncate.truncate = false;
    Laid wrapped = Lay(text, noTruncate, s.wrap);
    return {free.width / scale, wrapped.height / scale};
}

TextImage TextLayout::Render(std::string_view text, const TextSettings& s) {
    TextImage result;
    const float scale = s.scale > 0 ? s.scale : 1;
    Laid laid = Lay(text, s, s.wrap);
    // Empty or fully truncated text returns an image without pixels, which Text::OnPopulateMesh
    // takes as nothing to draw.
    if (laid.width <= 0 || laid.height <= 0) return result;
    result.bakedColors = laid.colored;
    result.image = render::PixelImage(laid.width, laid.height);
    result.size = {laid.width / scale, laid.height / scale};
    render::PixelImage& img = result.image;
    int top = 0;
    const int h = HorizontalIndex(s.alignment);
    for (const Line& line : laid.lines) {
        // Lines are aligned within the widest one; the caller places the whole image in the rect.
        // In a 200 wide image, a 120 wide line starts at 40 when centred and at 80 when
        // right-aligned.
        int x = h == 0 ? 0 : (h == 1 ? (laid.width - line.width) / 2 : laid.width - line.width);
        for (const Piece& p : line.pieces) {
            if (!p.space) {
                SDL_Surface* surface = TTF_RenderUTF8_Blended(p.face, p.text.c_str(), SDL_Color{255, 255, 255, 255});
                if (surface) {
                    render::PixelImage glyphs = render::PixelImage::FromSurface(surface);
                    SDL_FreeSurface(surface);
                    // Without rich-text colours the glyphs stay white, so the caller can tint them
                    // when drawing and recolour them without rendering again.
                    Color c = laid.colored ? p.color : Color::White();
                    render::Color32 tint = render::Color32::From(c);
                    // Lowers smaller pieces onto the shared baseline: an ascent of 14 on a line
                    // with 20 starts 6 pixels down.
                    const int y0 = top + line.ascent - TTF_FontAscent(p.face);
                    for (int gy = 0; gy < glyphs.height(); ++gy) {
                        int ty = y0 + gy;
                        // A reduced line height can push glyphs past the image's edge, so pixels
                        // outside it are skipped.
                        if (ty < 0 || ty >= img.height()) continue;
                        for (int gx = 0; gx < glyphs.width(); ++gx) {
                            int tx = x + gx;
                            if (tx < 0 || tx >= img.width()) continue;
                            int a = glyphs.At(gx, gy).a * tint.a / 255;
                            // The stronger alpha wins, so the transparent margin of one glyph box
                            // does not erase a neighbour it overlaps.
                            if (a <= img.At(tx, ty).a) continue;
                            img.Set(tx, ty, {tint.r, tint.g, tint.b, static_cast<uint8_t>(a)});
                        }
                    }
                }
            }
            // Spaces paint nothing but still move the pen.
            x += p.width;
        }
        top += line.height;
    }
    return result;
}

}  // namespace engine::ui
