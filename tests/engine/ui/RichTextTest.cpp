// Rich-text parsing: runs and their styles, and markup that stays text.

#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::ui::RichText;
using engine::ui::TextRun;

// Brackets make the run boundaries visible, so "[ab]" and "[a][b]" compare as different; styles
// are not part of the result.
std::string Texts(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs) out += "[" + r.text + "]";
    return out;
}

TEST(RichTextTest, TagsSplitTheTextIntoStyledRuns) {
    auto runs = RichText::Parse("a<color=#FF000080>b<b>c</b></color><size=20>d</size><line-height=120%>e</line-height>", true);
    // Fatal on mismatch, because the checks below index up to runs[4]. The run "c" must keep the
    // outer colour while adding bold.
    ASSERT_EQ(Texts(runs), "[a][b][c][d][e]");
    EXPECT_FALSE(runs[0].hasColor);
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 128 / 255.0f}));
    EXPECT_TRUE(runs[2].bold && runs[2].hasColor);
    EXPECT_FALSE(runs[3].bold || runs[3].hasColor);
    EXPECT_EQ(runs[3].size, 20);
    EXPECT_FLOAT_EQ(runs[4].lineHeightScale, 1.2f);
}

TEST(RichTextTest, MalformedOrUnknownMarkupStaysAsText) {
    // A refused opening tag is not remembered, so its end tag matches nothing and stays text too,
    // all in one run. A valid tag that is never closed is still consumed. In the last row </color>
    // meets an open <b> and becomes text, then </b> closes it.
    struct Case {
        const char* in;
        const char* runs;
    } cases[] = {
        {"<color=#GG0000>x</color>", "[<color=#GG0000>x</color>]"},
        {"<size=0>x", "[<size=0>x]"},
        {"<u>x</u>", "[<u>x</u>]"},
        {"x</b>y", "[x</b>y]"},
        {"<b>never closed", "[never closed]"},
        {"a < b > c", "[a < b > c]"},
        {"tail <b", "[tail <b]"},
        {"<color=red><b>x</color></b>", "[x</color>]"},  // end tags close only the innermost tag
    };
    for (auto c : cases) EXPECT_EQ(Texts(RichText::Parse(c.in, true)), c.runs) << c.in;
    // With false as the second argument even valid tags are left as text.
    EXPECT_EQ(Texts(RichText::Parse("<b>x</b>", false)), "[<b>x</b>]");
}

TEST(RichTextTest, ColourNamesAndHexForms) {
    Color c;
    EXPECT_TRUE(RichText::ParseColor("red", c));
    EXPECT_EQ(c, Color::Red());
    // Surrounding quotes are dropped and lower-case digits accepted, while the three-digit form
    // below is refused.
    EXPECT_TRUE(RichText::ParseColor("\"#00ff00\"", c));
    EXPECT_EQ(c, Color::Green());
    EXPECT_FALSE(RichText::ParseColor("#0f0", c));
    EXPECT_FALSE(RichText::ParseColor("reddish", c));
}

}  // namespace
