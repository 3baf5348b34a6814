#pragma once
// Lays a text out in lines (rich-text runs, wrapping at spaces, explicit new lines, line spacing,
// alignment, truncation) and renders it with TrueType faces into one image. Sizes are in
// canvas units; the image is `scale` pixels per unit so that text stays crisp on scaled canvases.

#include <memory>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace engine::ui {

class Font;

enum class TextAnchor {
    UpperLeft = 0, UpperCenter = 1, UpperRight = 2,
    MiddleLeft = 3, MiddleCenter = 4, MiddleRight = 5,
    LowerLeft = 6, LowerCenter = 7, LowerRight = 8,
};

struct TextSettings {
    std::shared_ptr<Font> font;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    Color color = Color::White();  // colour of text without a <color> tag (when baking colours)
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = true;
    float lineSpacing = 1;
    bool richText = true;
    float scale = 1;
    Vec2 extents;  // the rect's size
};

struct TextImage {
    render::PixelImage image;
    Vec2 size;              // of the image, in canvas units
    bool bakedColors = false;  // the image carries its colours (it had <color> tags)
};

class TextLayout {
public:
    // Renders the text; colours are baked into the image only when a run has its own colour,
    // else the image is white and the text's colour tints it.
    static TextImage Render(std::string_view text, const TextSettings& settings);
    // The size the text takes: unwrapped width, and height at the settings' wrapping width.
    static Vec2 Measure(std::string_view text, const TextSettings& settings);
};

}  // namespace engine::ui
