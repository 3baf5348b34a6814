/*
 * Turns a string into textured quads using a font asset that maps character codes to sprites. The
 * setters only store a value and mark the vertices dirty; the layout happens in OnPopulateMesh.
 * That measures the text, derives a start position from the anchor and the rect, then walks the
 * characters with a cursor and a line offset. Measuring and drawing both fold letters to upper
 * case, so they look up the same sprites.
 */
#include "foundation/bitmap_font/BitmapText.h"

#include <cctype>

#include "engine/core/Fields.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

WOODHEW_TYPE(BitmapFontData, "BitmapFontData") {}
WOODHEW_TYPE(BitmapText, "BitmapText") {}
WOODHEW_ENUM(BitmapText::TextAnchor, "BitmapText+TextAnchor",
             {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3}, {"MiddleCenter", 4},
              {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});

void BitmapFontData::LetterInfo::Fields(engine::FieldVisitor& v) {
    v.Field("Letter", Letter);
    v.Field("Sprite", Sprite);
}

void BitmapFontData::Fields(engine::FieldVisitor& v) {
    v.Field("Letters", Letters);
    v.Field("_spaceBetweenLetters", _spaceBetweenLetters);
    v.Field("_lineHeight", _lineHeight);
    v.Field("SpaceWidth", SpaceWidth);
}

engine::render::Sprite* BitmapFontData::TryGetSpriteForLetter(char16_t letter) const {
    // A linear search in list order, so of two entries with the same code the earlier one wins.
    for (const auto& l : Letters)
        if (l.Letter == static_cast<int>(letter)) return l.Sprite.get();
    return nullptr;
}

engine::render::Texture* BitmapFontData::Texture() const {
    for (const auto& l : Letters)
        if (auto* s = l.Sprite.get()) return s->texture();
    return nullptr;
}

namespace {
// Texts are UTF-8; the fonts hold ASCII letters, so other bytes simply find no picture.
char16_t Upper(char c) { return static_cast<char16_t>(std::toupper(static_cast<unsigned char>(c))); }
}  // namespace

void BitmapText::Fields(engine::FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("_text", _text);
    v.Field("_bitmapFontData", _bitmapFontData);
    v.Field("_textAnchor", _textAnchor);
    v.Field("_lineHeightModifier", _lineHeightModifier);
}

void BitmapText::SetText(std::string text) {
    _text = std::move(text);
    SetVerticesDirty();
}

void BitmapText::SetFont(BitmapFontData* font) {
    _bitmapFontData.Reset(font);
    SetVerticesDirty();
}

void BitmapText::SetAnchor(TextAnchor anchor) {
    _textAnchor = anchor;
    SetVerticesDirty();
}

engine::Vec2 BitmapText::CalculateTextSize() const {
    const BitmapFontData* font = _bitmapFontData.get();
    engine::Vec2 size;
    if (!font) return size;
    for (char c : _text) {
        if (c == ' ') size.x += font->SpaceWidth;
        if (auto* s = font->TryGetSpriteForLetter(Upper(c))) {
            // The spacing is added after the last letter too: sprites 10 and 12 wide with spacing
            // 2 and a 32 wide space make "A B" 10 + 2 + 32 + 12 + 2 = 58.
            size.x += s->rect().width + font->SpaceBetweenLetters();
            size.y = s->rect().height;
        }
    }
    return size;
}

engine::Vec2 BitmapText::GetStartPosition(engine::Vec2 size) const {
    const engine::Rect r = rectTransform().rect();
    const engine::Vec2 pivot = rectTransform().pivot();
    // The anchors count row by row, three to a row, so their numeric values matter: MiddleRight is
    // 5, where 5 % 3 = 2 selects the right column and 5 / 3 = 1 the middle row.
    const int a = static_cast<int>(_textAnchor);
    engine::Vec2 s;
    // The centre anchors use the pivot fraction itself, as the font's layout always has.
    switch (a % 3) {
        case 0: s.x = -pivot.x * r.width; break;
        case 1: s.x = pivot.x - size.x / 2; break;
        default: s.x = pivot.x * r.width - size.x; break;
    }
    switch (a / 3) {
        case 0: s.y = pivot.y * r.height - size.y; break;
        case 1: s.y = pivot.y - size.y / 2; break;
        default: s.y = -pivot.y * r.height; break;
    }
    return s;
}

void BitmapText::OnPopulateMesh(engine::ui::UIMesh& mesh) {
    // Clearing comes before the early return, so an emptied text or a removed font leaves no old
    // quads behind.
    mesh.Clear();
    const BitmapFontData* font = _bitmapFontData.get();
    if (!font || _text.empty()) return;
    mesh.texture = font->Texture();
    const engine::Vec2 start = GetStartPosition(CalculateTextSize());
    float cursor = 0, lineOffset = 0;
    for (char c : _text) {
        if (c == ' ') {
            cursor += font->SpaceWidth;
            continue;
        }
        if (c == '\n') {
            // The offset adds up per line break: with line height 10 and modifier 1.5 the third
            // line sits 30 below the first.
            lineOffset += font->LineHeight() * _lineHeightModifier;
            cursor = 0;
            continue;
        }
        engine::render::Sprite* s = font->TryGetSpriteForLetter(Upper(c));
        // A character without a picture takes no room; the cursor stays where it is.
        if (!s) continue;
        const engine::Rect px = s->rect();
        const engine::render::Texture* t = s->texture();
        // A missing or zero-sized texture counts as 1 wide, which keeps the divisions below
        // defined.
        float tw = t && t->width() > 0 ? static_cast<float>(t->width()) : 1.0f;
        float th = t && t->height() > 0 ? static_cast<float>(t->height()) : 1.0f;
        engine::Rect quad{start.x + cursor, start.y - lineOffset, px.width, px.height};
        // Pixel edges become texture fractions: a sprite at x 16, 8 wide, in a 64 wide texture
        // spans 0.25 to 0.375.
        mesh.AddRect(quad, px.x / tw, px.y / th, px.xMax() / tw, px.yMax() / th, color_);
        cursor += px.width + font->SpaceBetweenLetters();
    }
}
