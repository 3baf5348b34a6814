/*
 * Draws a string as one textured rectangle, rendering the texture again only when its inputs
 * change. Setters call Changed, which outdates both the cached measurement and the texture. Layout
 * code asks preferredSize, while OnPopulateMesh renders and places the image; both hand the fields
 * to TextLayout through Settings. Sizes are in canvas units, and the canvas scale converts them to
 * pixels.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(Text, "Engine.UI.Text") {}
WOODHEW_ENUM(TextAnchor, "Engine.UI.TextAnchor",
             {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
              {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
WOODHEW_ENUM(FontStyle, "Engine.UI.FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
WOODHEW_ENUM(HorizontalWrapMode, "Engine.UI.HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
WOODHEW_ENUM(VerticalWrapMode, "Engine.UI.VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});

// Each setter that alters the layout must end here: version_ outdates the measurement in
// preferredSize, textureDirty_ the image in OnPopulateMesh. Without it, old text would stay on
// screen.
void Text::Changed() {
    ++version_;
    textureDirty_ = true;
    SetVerticesDirty();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    Changed();
}

// The font is looked up on first use and then kept. While the lookup yields null, each call tries
// again.
const std::shared_ptr<Font>& Text::font() const {
    if (!font_) font_ = fontName_.empty() ? Font::Default() : Font::Find(fontName_);
    return font_;
}

// fontName_ is the field that Fields visits, so it has to follow the font. A null font clears
// both, and the next font() call falls back to the default.
void Text::SetFont(std::shared_ptr<Font> font) {
    font_ = std::move(font);
    fontName_ = font_ ? font_->path() : std::string();
    Changed();
}

void Text::SetFontSize(int size) {
    if (size == fontSize_ || size <= 0) return;
    fontSize_ = size;
    Changed();
}
void Text::SetFontStyle(FontStyle style) {
    fontStyle_ = style;
    Changed();
}
void Text::SetAlignment(TextAnchor a) {
    alignment_ = a;
    Changed();
}
void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    horizontalOverflow_ = m;
    Changed();
}
void Text::SetVerticalOverflow(VerticalWrapMode m) {
    verticalOverflow_ = m;
    Changed();
}
void Text::SetLineSpacing(float s) {
    if (!math::IsFinite(s)) return;
    lineSpacing_ = s;
    Changed();
}
void Text::SetSupportRichText(bool on) {
    supportRichText_ = on;
    Changed();
}

// The extents stay in canvas units; TextLayout multiplies them by the scale itself.
TextSettings Text::Settings(Vec2 extents, float scale) const {
    TextSettings s;
    s.font = font();
    s.fontSize = fontSize_;
    s.bold = fontStyle_ == FontStyle::Bold || fontStyle_ == FontStyle::BoldAndItalic;
    s.italic = fontStyle_ == FontStyle::Italic || fontStyle_ == FontStyle::BoldAndItalic;
    s.color = color_;
    s.alignment = alignment_;
    s.wrap = horizontalOverflow_ == HorizontalWrapMode::Wrap;
    s.truncate = verticalOverflow_ == VerticalWrapMode::Truncate;
    s.lineSpacing = lineSpacing_;
    s.richText = supportRichText_;
    s.scale = scale;
    s.extents = extents;
    return s;
}

Vec2 Text::preferredSize() const {
    const Vec2 size = rectTransform().rect().size();
    const float scale = CanvasScale();
    // The rect size is part of the key because its width decides where lines wrap, and so the
    // height. measuredVersion_ starts at the largest value, which version_ does not match at
    // first, so the first call measures.
    if (measuredVersion_ != version_ || measuredFor_ != size || measuredScale_ != scale) {
        measured_ = TextLayout::Measure(text_, Settings(size, scale));
        measuredVersion_ = version_;
        measuredFor_ = size;
        measuredScale_ = scale;
    }
    return measured_;
}

float Text::WidthOf(std::string_view text) const {
    TextSettings s = Settings(rectTransform().rect().size(), CanvasScale());
    // Truncation would drop lines that exceed the rect's height, and a low rect would then report
    // a width of 0.
    s.wrap = false;
    s.truncate = false;
    return TextLayout::Measure(text, s).x;
}

void Text::OnPopulateMesh(UIMesh& mesh) {
    const Rect r = rectTransform().rect();
    const float scale = CanvasScale();
    // A colour change needs a new image only when rich-text colours are baked into the pixels;
    // otherwise the vertex colour below applies it.
    if (textureDirty_ || r.size() != builtExtents_ || scale != builtScale_ || (built_.bakedColors && color_ != builtColor_)) {
        built_ = TextLayout::Render(text_, Settings(r.size(), scale));
        texture_ = built_.image.empty() ? nullptr : std::make_shared<render::Texture>(built_.image, "Text");
        textureDirty_ = false;
        builtExtents_ = r.size();
        builtScale_ = scale;
        builtColor_ = color_;
    }
    // Empty text yields no image and adds no rectangle.
    if (!texture_) return;
    mesh.texture = texture_.get();
    const Vec2 size = built_.size;
    // TextAnchor counts in rows of three, top to bottom: MiddleRight is 5, so h = 2 (right) and v
    // = 1 (middle).
    const int h = static_cast<int>(alignment_) % 3, v = static_cast<int>(alignment_) / 3;
    float x = h == 0 ? r.xMin() : (h == 1 ? r.center().x - size.x / 2 : r.xMax() - size.x);
    float y = v == 0 ? r.yMax() - size.y : (v == 1 ? r.center().y - size.y / 2 : r.yMin());
    // Whole pixels keep glyphs sharp.
    x = std::round(x * scale) / scale;
    // At scale 2, a position of 10.3 becomes 20.6 pixels, rounds to 21 and returns as 10.5.
    y = std::round(y * scale) / scale;
    // Baked pixels already hold the text colour, so white keeps it from being applied twice.
    Color c = built_.bakedColors ? Color::White() : color_;
    mesh.AddRect({x, y, size.x, size.y}, 0, 0, 1, 1, c);
}

void Text::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("text", text_);
    v.Field("font", fontName_);
    v.Field("fontSize", fontSize_);
    v.Field("fontStyle", fontStyle_);
    v.Field("alignment", alignment_);
    v.Field("horizontalOverflow", horizontalOverflow_);
    v.Field("verticalOverflow", verticalOverflow_);
    v.Field("lineSpacing", lineSpacing_);
    v.Field("supportRichText", supportRichText_);
}

// Drops the cached font so that the next font() call looks up the name just loaded.
void Text::OnAfterDeserialize() {
    font_.reset();
    Changed();
    Graphic::OnAfterDeserialize();
}

}  // namespace engine::ui
