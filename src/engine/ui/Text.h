#pragma once
// A text on TrueType fonts: size, style, colour, alignment in its rect, wrapping or overflowing
// horizontally, truncating or overflowing vertically, line spacing and rich-text tags. The text
// is rendered to a texture only when something it depends on changed.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

class Font;

enum class FontStyle { Normal = 0, Bold = 1, Italic = 2, BoldAndItalic = 3 };
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

class Text : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text);
    const std::shared_ptr<Font>& font() const;
    void SetFont(std::shared_ptr<Font> font);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size);
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle style);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a);
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return verticalOverflow_; }
    void SetVerticalOverflow(VerticalWrapMode m);
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return supportRichText_; }
    void SetSupportRichText(bool on);

    // Layout.
    float preferredWidth() const { return preferredSize().x; }
    float preferredHeight() const { return preferredSize().y; }
    Vec2 preferredSize() const override;
    // The width of a piece of text on one line in this text's font, size and style.
    float WidthOf(std::string_view text) const;

    render::Texture* mainTexture() const { return texture_.get(); }

    void Fields(FieldVisitor& v) override;
    void OnAfterDeserialize() override;

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    TextSettings Settings(Vec2 extents, float scale) const;
    void Changed();

    std::string text_;
    std::string fontName_;  // designer field: a path or a DejaVu file name; empty = DejaVu Sans
    mutable std::shared_ptr<Font> font_;
    int fontSize_ = 14;
    FontStyle fontStyle_ = FontStyle::Normal;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow_ = VerticalWrapMode::Truncate;
    float lineSpacing_ = 1;
    bool supportRichText_ = true;

    // Layouts ask for the preferred size several times a frame: measured once per change.
    mutable Vec2 measured_;
    mutable Vec2 measuredFor_{-1, -1};  // rect size and canvas scale it was measured for
    mutable float measuredScale_ = 0;
    mutable uint64_t measuredVersion_ = ~0ull;
    uint64_t version_ = 0;

    std::shared_ptr<render::Texture> texture_;
    TextImage built_;
    bool textureDirty_ = true;
    Vec2 builtExtents_;
    float builtScale_ = 0;
    Color builtColor_;
};

}  // namespace engine::ui
