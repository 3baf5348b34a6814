// Anchors, pivots, sizes and canvas scaling: where rects land on screen.

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/core/Objects.h"
#include "engine/ui/CanvasScaler.h"

namespace uitest {
namespace {

using engine::Rect;
using engine::ui::RectTransform;

struct AnchorCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, position, size;
    Rect onWide;    // expected world rect on a 200x100 screen (scale 1, canvas 200x100)
    Rect onNarrow;  // on a 400x100 screen (matching width: scale 2, canvas 200x50)
};

// Where the anchors coincide, size is the rect's own size; where they are apart, it is added to
// the distance between them. For "stretched" on the narrow screen the canvas is 200x50, so the
// rect is 200 - 20 = 180 by 50 - 10 = 40 units, covering 10..190 by 5..45, and scale 2 gives
// 20..380 by 10..90. The table test parents its child to row 1, so the bottom-left row must stay
// second.
const AnchorCase kAnchorCases[] = {
    {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 20},
     Rect::MinMax(75, 40, 125, 60), Rect::MinMax(150, 30, 250, 70)},
    {"bottom-left", {0, 0}, {0, 0}, {0, 0}, {10, 5}, {30, 10},
     Rect::MinMax(10, 5, 40, 15), Rect::MinMax(20, 10, 80, 30)},
    {"top-right", {1, 1}, {1, 1}, {1, 1}, {-10, -5}, {30, 10},
     Rect::MinMax(160, 85, 190, 95), Rect::MinMax(320, 70, 380, 90)},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10},
     Rect::MinMax(10, 5, 190, 95), Rect::MinMax(20, 10, 380, 90)},
    {"stretched across, pivot at the bottom", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {-40, 20},
     Rect::MinMax(20, 60, 180, 80), Rect::MinMax(40, 70, 360, 110)},
};

// Compares edge by edge within 1e-3, because anchor and scale sums leave float rounding; the label
// names the failing row.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.xMin(), expected.xMin(), 1e-3f) << what;
    EXPECT_NEAR(actual.yMin(), expected.yMin(), 1e-3f) << what;
    EXPECT_NEAR(actual.xMax(), expected.xMax(), 1e-3f) << what;
    EXPECT_NEAR(actual.yMax(), expected.yMax(), 1e-3f) << what;
}

class RectLayoutTest : public UIFixture {
protected:
    void SetUp() override { SetUpScreen(200, 100); }

    engine::ui::Canvas& ScaledCanvas() {
        auto& canvas = MakeCanvas();
        auto& scaler = canvas.gameObject().AddComponent<engine::ui::CanvasScaler>();
        scaler.SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler.SetReferenceResolution({200, 100});
        // Match 0 takes the width ratio alone: 400x100 against 200x100 gives 400 / 200 = 2,
        // although the height ratio is 1.
        scaler.SetMatchWidthOrHeight(0);
        return canvas;
    }
};

TEST_F(RectLayoutTest, AnchorAndPivotTableAtTwoScreenSizes) {
    auto& canvas = ScaledCanvas();
    std::vector<RectTransform*> rects;
    for (const AnchorCase& c : kAnchorCases)
        rects.push_back(&MakeRect(canvas.transform(), c.name, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));
    // A child pinned to the top-right corner of the bottom-left rect follows it.
    auto& child = MakeRect(*rects[1], "child", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {10, 4});

    // Scale and rects are read after a Step, here and after the resize, so that the canvas has
    // taken up the screen size.
    Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    for (size_t i = 0; i < rects.size(); ++i) ExpectRect(rects[i]->WorldRect(), kAnchorCases[i].onWide, kAnchorCases[i].name);
    // The parent covers 10..40 by 5..15, so its corner is (40, 15); a 10x4 child with its pivot
    // there covers 30..40 by 11..15.
    ExpectRect(child.WorldRect(), Rect::MinMax(30, 11, 40, 15), "child on the wide screen");

    render_->ResizeOffScreen(400, 100);
    Step();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    for (size_t i = 0; i < rects.size(); ++i) ExpectRect(rects[i]->WorldRect(), kAnchorCases[i].onNarrow, kAnchorCases[i].name);
    ExpectRect(child.WorldRect(), Rect::MinMax(60, 22, 80, 30), "child on the narrow screen");
}

TEST_F(RectLayoutTest, ScaleWithScreenSizeBlendsWidthAndHeightLogarithmically) {
    engine::ui::CanvasScaler scaler;
    scaler.SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({800, 600});
    // The blend averages the logarithms of the two ratios. At 1600x300 they are 2 and 0.5, whose
    // base-2 logarithms 1 and -1 meet at 0, giving scale 1; a plain average would give 1.25.
    struct Case {
        int w, h;
        float match, scale;
    } cases[] = {{1600, 600, 0, 2}, {1600, 600, 1, 1}, {1600, 300, 0.5f, 1}, {400, 300, 0.5f, 0.5f}};
    for (auto c : cases) {
        scaler.SetMatchWidthOrHeight(c.match);
        EXPECT_NEAR(scaler.ComputeScale(c.w, c.h), c.scale, 1e-5f) << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST_F(RectLayoutTest, OffsetsAndEdgeInsetsMoveTheCorners) {
    auto& canvas = MakeCanvas();
    Step();
    auto& rt = MakeRect(canvas.transform(), "r", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    // Offsets count from the anchor corners, here (0, 0) and (200, 100), so the rect's corners
    // land at (10, 20) and (170, 95). Setting the maximum must leave the minimum where it was.
    rt.SetOffsetMin({10, 20});
    rt.SetOffsetMax({-30, -5});
    ExpectRect(rt.WorldRect(), Rect::MinMax(10, 20, 170, 95), "offsets");
    EXPECT_NEAR(rt.offsetMin().x, 10, 1e-4f);
    EXPECT_NEAR(rt.offsetMax().y, -5, 1e-4f);

    // Each call fixes one axis and leaves the other alone. Top: 100 - 4 = 96, down to 84. Right:
    // 200 - 6 = 194, back to 144.
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 4, 12);
    rt.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 6, 50);
    ExpectRect(rt.WorldRect(), Rect::MinMax(144, 84, 194, 96), "insets from the top-right");
}

TEST_F(RectLayoutTest, ReparentingKeepsTheAnchoredPositionAndDirectMovesAreAdopted) {
    auto& canvas = MakeCanvas();
    Step();
    auto& panel = MakeBox(canvas.transform(), "panel", 50, 20, 100, 60);
    auto& item = MakeRect(canvas.transform(), "item", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {10, 10});
    // Passing false keeps the anchored position, so the item moves on screen: the panel's
    // top-right corner is (150, 80), and 5 units in from it is (145, 75).
    item.SetParent(&panel, false);
    EXPECT_EQ(item.anchoredPosition(), (Vec2{-5, -5}));
    ExpectRect(item.WorldRect(), Rect::MinMax(135, 65, 145, 75), "under the panel");

    // A transform tween moves the local position: the rect takes it as its anchored position,
    // and keeps it when the parent resizes.
    item.SetLocalPosition(item.localPosition() + engine::Vec3{-10, 0, 0});
    EXPECT_NEAR(item.anchoredPosition().x, -15, 1e-4f);
    // The panel's pivot is its bottom-left corner, so growing moves its right edge from 150 to
    // 170, and the item's right edge follows to 170 - 15 = 155.
    panel.SetSizeDelta({120, 60});
    ExpectRect(item.WorldRect(), Rect::MinMax(145, 65, 155, 75), "after the panel grew");
}

TEST_F(RectLayoutTest, AddingARectReplacesThePlainTransformAndKeepsTheHierarchy) {
    auto& parent = engine::GameObject::Create("parent", scene_);
    auto& kid = engine::GameObject::Create("kid", scene_);
    kid.transform().SetParent(&parent.transform());
    parent.transform().SetLocalPosition({3, 4, 0});
    // The new component takes the plain transform's place, so transform() has to be asked again
    // afterwards. Position, children and the child's parent pointer carry over.
    auto& rt = parent.AddComponent<RectTransform>();
    EXPECT_EQ(&parent.transform(), &rt);
    // A RectTransform is itself a Transform, so a count of 1 shows that the old one is gone.
    EXPECT_EQ(parent.GetComponents<engine::Transform>().size(), 1u);
    EXPECT_EQ(rt.localPosition(), (engine::Vec3{3, 4, 0}));
    ASSERT_EQ(rt.childCount(), 1);
    EXPECT_EQ(kid.transform().parent(), &rt);
    EXPECT_EQ(kid.transform().position(), (engine::Vec3{3, 4, 0}));

    // Content names the rect by its registered type, which takes the same path.
    auto& loaded = engine::GameObject::Create("loaded", scene_);
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Engine.UI.RectTransform");
    ASSERT_NE(type, nullptr);
    engine::Component* added = loaded.AddComponent(*type);
    EXPECT_EQ(added, &loaded.transform());
    EXPECT_NE(RectTransform::Of(&loaded.transform()), nullptr);
}

TEST_F(RectLayoutTest, InstantiatedTemplatesKeepTheirRectsAndAnchors) {
    auto& canvas = MakeCanvas();
    auto& templ = engine::GameObject::CreateTemplate("Popup");
    auto& rt = engine::ui::RequireRect(templ);
    rt.SetAnchors({1, 0}, {1, 0});
    rt.SetPivot({1, 0});
    rt.SetSizeDelta({40, 20});
    rt.SetAnchoredPosition({-5, 5});
    auto& kid = engine::GameObject::CreateTemplate("Label");
    auto& krt = engine::ui::RequireRect(kid);
    krt.SetParent(&rt, false);
    krt.SetAnchors({0, 0}, {1, 1});
    krt.SetSizeDelta({-4, -4});
    templ.AddComponent<engine::ui::Image>();

    auto& copy = engine::Instantiate(templ, &canvas.transform(), false);
    auto* crt = RectTransform::Of(&copy.transform());
    ASSERT_NE(crt, nullptr);
    EXPECT_EQ(crt->anchorMin(), (Vec2{1, 0}));
    EXPECT_EQ(crt->sizeDelta(), (Vec2{40, 20}));
    Step();
    // The anchor (200, 0) shifted by (-5, 5) puts the bottom-right corner at (195, 5); the 40x20
    // size extends left and up from there.
    ExpectRect(crt->WorldRect(), Rect::MinMax(155, 5, 195, 25), "copy");
    ASSERT_EQ(crt->childCount(), 1);
    auto* label = RectTransform::Of(crt->GetChild(0));
    ASSERT_NE(label, nullptr);
    // Stretched anchors with a size of -4 leave 2 units free on each side of the copy.
    ExpectRect(label->WorldRect(), Rect::MinMax(157, 7, 193, 23), "copied child");
}

}  // namespace
}  // namespace uitest
