#pragma once
// Rich-text markup of UI texts: <color=#RRGGBB[AA]> or <color=name>, <b>, <i>, <size=N>, and
// <line-height=N%> (or Nem, or N units), each closed by its end tag. Tags nest; a malformed or
// unknown tag stays as written.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

struct TextRun {
    std::string text;
    bool hasColor = false;  // else the text's own colour
    Color color;
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the text's own size
    // Distance between lines: a multiple of the font's line height, or units; 0 for the default.
    float lineHeightScale = 0;
    float lineHeightUnits = 0;
};

class RichText {
public:
    // Splits text into runs of one style; without rich text the whole text is one run.
    static std::vector<TextRun> Parse(std::string_view text, bool richText);
    // "#RRGGBB", "#RRGGBBAA" or a colour name ("red", "white", ...).
    static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace engine::ui
