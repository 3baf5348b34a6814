// Layout groups, layout elements and content size fitting.

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::ui::RectTransform;

// Arranges boxes under layout components on a 200x200 screen and compares the resulting rects with
// ones worked out by hand. The tests fill in the fields of a group and its elements, call Step()
// to let the layout run, and then read the rects back. Because y points upwards, stacking from the
// top gives later children lower y values. The text test needs no Step(), as it asks the component
// for its preferred size directly after each change.
class LayoutGroupTest : public UIFixture {
protected:
    void SetUp() override { SetUpScreen(200, 200); }

    // Children start at the parent's lower-left corner, so another position seen after a step came
    // from the group. The ignored box is expected to be still there.
    RectTransform& Child(RectTransform& parent, const char* name, float w, float h) {
        return MakeBox(parent, name, 0, 0, w, h);
    }
};

// Compares the four edges and not position and size, with a small tolerance for float arithmetic.
// A failed EXPECT does not stop the test, so one call reports each wrong edge.
void ExpectRect(const Rect& a, const Rect& e, const char* what) {
    EXPECT_NEAR(a.xMin(), e.xMin(), 1e-3f) << what;
    EXPECT_NEAR(a.yMin(), e.yMin(), 1e-3f) << what;
    EXPECT_NEAR(a.xMax(), e.xMax(), 1e-3f) << what;
    EXPECT_NEAR(a.yMax(), e.yMax(), 1e-3f) << what;
}

TEST_F(LayoutGroupTest, VerticalGroupStacksFromTheTopWithPaddingSpacingAndAlignment) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeBox(canvas.transform(), "panel", 0, 0, 100, 100);
    auto& group = panel.gameObject().AddComponent<engine::ui::VerticalLayoutGroup>();
    // The order is left, right, top, bottom. With 10 on top and 0 below, children have y 0 to 90
    // and x 5 to 95 to share.
    group.padding = {5, 5, 10, 0};
    group.spacing = 4;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    group.childAlignment = engine::ui::TextAnchor::UpperCenter;
    auto& a = Child(panel, "a", 20, 10);
    auto& b = Child(panel, "b", 40, 20);
    auto& hidden = Child(panel, "hidden", 40, 20);
    hidden.gameObject().SetActive(false);
    auto& ignored = Child(panel, "ignored", 10, 10);
    ignored.gameObject().AddComponent<engine::ui::LayoutElement>().ignoreLayout = true;
    Step();
    // Centred on x 50, "a" takes 40 to 60 and hangs from 90 down to 80. After 4 of spacing "b"
    // runs from 76 to 56. The inactive box uses up neither height nor spacing.
    ExpectRect(a.WorldRect(), Rect::MinMax(40, 80, 60, 90), "a");
    ExpectRect(b.WorldRect(), Rect::MinMax(30, 56, 70, 76), "b");
    ExpectRect(ignored.WorldRect(), Rect::MinMax(0, 0, 10, 10), "ignored");

    // Controlling sizes and expanding: the width fills the padding box, heights share the rest.
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = true;
    group.childForceExpandHeight = true;
    a.gameObject().AddComponent<engine::ui::LayoutElement>().preferredHeight = 10;
    b.gameObject().AddComponent<engine::ui::LayoutElement>().preferredHeight = 20;
    Step();
    // 90 high inside the padding, minus 4 of spacing, 30 preferred: 28 extra each.
    ExpectRect(a.WorldRect(), Rect::MinMax(5, 52, 95, 90), "a expanded");
    // The 28 extra go on top of each preferred height: "a" becomes 38 high and ends at 52, and "b"
    // becomes 48 high, from 48 down to 0.
    ExpectRect(b.WorldRect(), Rect::MinMax(5, 0, 95, 48), "b expanded");
}

TEST_F(LayoutGroupTest, HorizontalGroupWithAFitterSizesItselfToItsChildren) {
    auto& canvas = MakeCanvas();
    // The row starts with no size at all, so the size measured later has to come from the fitter.
    auto& row = MakeBox(canvas.transform(), "row", 10, 10, 0, 0);
    auto& group = row.gameObject().AddComponent<engine::ui::HorizontalLayoutGroup>();
    group.padding = {2, 3, 1, 1};
    group.spacing = 5;
    group.childControlWidth = true;
    group.childControlHeight = true;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
    auto& fitter = row.gameObject().AddComponent<engine::ui::ContentSizeFitter>();
    fitter.horizontalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    fitter.verticalFit = engine::ui::ContentSizeFitter::FitMode::PreferredSize;
    for (float w : {10.0f, 30.0f, 20.0f}) {
        auto& c = Child(row, "cell", 0, 0);
        auto& le = c.gameObject().AddComponent<engine::ui::LayoutElement>();
        le.preferredWidth = w;
        le.preferredHeight = w / 2;
    }
    Step();
    EXPECT_NEAR(row.rect().width, 2 + 10 + 5 + 30 + 5 + 20 + 3, 1e-3f);
    // Along the row the widths add up, but across it the tallest cell decides: 30 / 2 = 15, plus 1
    // of padding above and below.
    EXPECT_NEAR(row.rect().height, 1 + 15 + 1, 1e-3f);
    // The middle cell: after the padding, the first cell and the spacing; top-aligned under the padding.
    auto* middle = static_cast<RectTransform*>(row.GetChild(1));
    // The row's lower-left corner stays at (10, 10), so the cell starts at 10 + 2 + 10 + 5 = 27.
    // The row's top is at 10 + 17 = 27, and less the padding the cell reaches from 26 down to 11.
    ExpectRect(middle->WorldRect(), Rect::MinMax(27, 11, 57, 26), "middle cell");
}

TEST_F(LayoutGroupTest, TextReportsItsPreferredSizeAndWrapsToItsWidth) {
    auto& canvas = MakeCanvas();
    auto& box = MakeBox(canvas.transform(), "text", 0, 0, 1000, 100);
    auto& text = box.gameObject().AddComponent<engine::ui::Text>();
    text.SetFontSize(16);
    text.SetText("one two three");
    // Measured in a box far wider than the text, this is the size of one unwrapped line and the
    // yardstick for the checks below.
    Vec2 single = text.preferredSize();
    EXPECT_GT(single.x, 40);
    EXPECT_GT(single.y, 10);
    // Narrower than the text: it wraps to more lines, and the width it wants stays the same.
    box.SetSizeDelta({single.x * 0.6f, 100});
    Vec2 wrapped = text.preferredSize();
    EXPECT_NEAR(wrapped.x, single.x, 1e-3f);
    EXPECT_GE(wrapped.y, 2 * single.y - 1);
    text.SetLineSpacing(2);
    EXPECT_GT(text.preferredSize().y, wrapped.y);
    // Bold text is wider.
    text.SetFontStyle(engine::ui::FontStyle::Bold);
    EXPECT_GT(text.WidthOf("one two three"), single.x);
    text.SetFontStyle(engine::ui::FontStyle::Normal);
    text.SetHorizontalOverflow(engine::ui::HorizontalWrapMode::Overflow);
    // Line spacing goes back to 1 and overflow switches off wrapping, so the still narrow box must
    // report the height of one line again.
    text.SetLineSpacing(1);
    EXPECT_NEAR(text.preferredSize().y, single.y, 1e-3f);
    // An explicit new line always breaks.
    text.SetText("one\ntwo");
    const float twoLines = text.preferredSize().y;
    EXPECT_NEAR(twoLines, 2 * single.y, 1.5f);
    // Line-height markup (localised texts wrap themselves in it) spaces the lines after the first.
    text.SetText("<line-height=150%>one\ntwo</line-height>");
    // The percentage scales just the step from the first line to the second. If one line were 20
    // high and two were 40, the expected height would be 20 + 1.5 * 20 = 50.
    EXPECT_NEAR(text.preferredSize().y, single.y + 1.5f * (twoLines - single.y), 1.5f);
    text.SetText("<line-height=100%>one\ntwo</line-height>");
    EXPECT_NEAR(text.preferredSize().y, twoLines, 1e-3f);
}

}  // namespace
}  // namespace uitest
