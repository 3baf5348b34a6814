#pragma once
// A UI graphic that lays a string out with a bitmap font: one textured quad per letter on a
// baseline, later lines one line height lower, letters case-folded to upper case, placed in the
// rect by one of nine anchors.

#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "foundation/bitmap_font/BitmapFontData.h"

class BitmapText : public engine::ui::Graphic {
public:
    enum class TextAnchor {
        UpperLeft = 0, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
    };

    const std::string& Text() const { return _text; }
    // Marks the mesh for rebuilding even when the text is the same.
    void SetText(std::string text);
    void SetFont(BitmapFontData* font);
    void SetAnchor(TextAnchor anchor);

    // The whole string as one line: widths of the letters (spaces add SpaceWidth, and their
    // picture if the font has one), height of the last letter found.
    engine::Vec2 CalculateTextSize() const;
    engine::Vec2 GetStartPosition(engine::Vec2 size) const;

    void Fields(engine::FieldVisitor& v) override;

protected:
    void OnPopulateMesh(engine::ui::UIMesh& mesh) override;

private:
    std::string _text = "Sample Text";
    engine::Ref<BitmapFontData> _bitmapFontData;
    TextAnchor _textAnchor = TextAnchor::UpperLeft;
    float _lineHeightModifier = 1;
};
