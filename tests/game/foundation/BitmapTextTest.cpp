/*
 * Tests text drawn from letter pictures and a gradient helper for UI meshes. A fixture builds a
 * font from sprites cut out of one blank texture, and each text test reads back the quads that
 * BitmapText generated, comparing their places and sizes with hand-computed numbers. The gradient
 * test needs no engine and works on plain meshes. Positions are relative to the text's centred
 * pivot, so the default 100 x 20 box runs from -50 to 50 and from -10 to 10, with y pointing up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/bitmap_font/UIGradientTextMeshModifier.h"

namespace {

using enginetest::EngineFixture;

class BitmapTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Only the size matters, not the pixels. Both sides are powers of two, so texture
        // coordinates such as 8 / 64 are exact floats.
        texture = std::make_shared<engine::render::Texture>(engine::render::PixelImage(64, 32));
    }
    // A letter whose picture is w x h texels at (x, 0) of a 64 x 32 texture.
    void AddLetter(char16_t c, float x, float w, float h) {
        sprites.push_back(std::make_unique<engine::render::Sprite>(texture, engine::Rect{x, 0, w, h}));
        // The font stores a plain pointer while the sprites list owns the sprite. Holding each by
        // unique_ptr keeps its address fixed when the list grows.
        font.Letters.push_back({static_cast<int>(c), sprites.back().get()});
    }
    BitmapText& MakeText(const std::string& s, BitmapText::TextAnchor anchor, engine::Vec2 size = {100, 20}) {
        auto& go = engine::GameObject::Create("Text");
        auto& text = go.AddComponent<BitmapText>();
        // The cast relies on BitmapText objects having a RectTransform.
        auto& rect = static_cast<engine::ui::RectTransform&>(text.transform());
        rect.SetSizeDelta(size);
        // Passes the fixture's own font, not a copy, so a test can change the letters after the
        // text was made.
        text.SetFont(&font);
        text.SetAnchor(anchor);
        text.SetText(s);
        return text;
    }
    std::vector<engine::Rect> QuadRects(BitmapText& t) {
        std::vector<engine::Rect> out;
        // Corner 0 is the lower left and corner 2 the opposite upper right, so these two are
        // enough to give the rectangle.
        for (auto& q : t.mesh().quads) out.push_back(engine::Rect::MinMax(q.p[0].x, q.p[0].y, q.p[2].x, q.p[2].y));
        return out;
    }

    std::shared_ptr<engine::render::Texture> texture;
    std::vector<std::unique_ptr<engine::render::Sprite>> sprites;
    BitmapFontData font;
};

TEST_F(BitmapTextTest, LettersAreCaseFoldedAndSpacesAdvanceBySpaceWidth) {
    AddLetter(u'A', 0, 8, 10);
    AddLetter(u'B', 8, 6, 12);
    font.SpaceWidth = 5;
    font.SetSpacing(1, 14);
    auto& t = MakeText("a B", BitmapText::TextAnchor::LowerLeft);
    // Lower-left with the centred pivot: flush with the rect's left (-50) and bottom (-10) edges.
    EXPECT_EQ(QuadRects(t), (std::vector<engine::Rect>{{-50, -10, 8, 10}, {-50 + 8 + 1 + 5, -10, 6, 12}}));
    // The spacing after the last letter is counted, giving a width of 21. The height is that of
    // the tallest letter, 12, not the line height of 14.
    EXPECT_EQ(t.CalculateTextSize(), (engine::Vec2{8 + 1 + 5 + 6 + 1, 12}));
    auto& q = t.mesh().quads[0];
    EXPECT_FLOAT_EQ(q.uv[2].x, 8.0f / 64) << "texture coordinates are the picture's rect";
    EXPECT_FLOAT_EQ(q.uv[0].y, 10.0f / 32);
}

TEST_F(BitmapTextTest, OnlyLowerCasePicturesOrNoneDrawNothing) {
    // The text is turned to upper case before the lookup, so a picture stored under a lower-case
    // letter is never found. A letter without a picture takes no width either.
    AddLetter(u'a', 0, 8, 10);
    auto& t = MakeText("a", BitmapText::TextAnchor::UpperLeft);
    EXPECT_TRUE(t.mesh().quads.empty());
    EXPECT_EQ(t.CalculateTextSize(), (engine::Vec2{0, 0}));
}

TEST_F(BitmapTextTest, SecondLineStartsAtTheSameXOneLineHeightLower) {
    AddLetter(u'A', 0, 8, 10);
    font.SetSpacing(0, 12);
    auto& t = MakeText("A\nA", BitmapText::TextAnchor::UpperLeft);
    auto rects = QuadRects(t);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[1].x, rects[0].x);
    EXPECT_FLOAT_EQ(rects[0].y - rects[1].y, 12);
    // Upper-left: the first line's top at the rect's top edge (10), measured on one line.
    EXPECT_FLOAT_EQ(rects[0].yMax(), 10);
    // The letter is 8 wide, so its left edge lies at 0.5 - 4 = -3.5: the pivot's 0.5 is added as a
    // plain coordinate, not multiplied by the box width.
    auto& centred = MakeText("A", BitmapText::TextAnchor::MiddleCenter);
    EXPECT_FLOAT_EQ(QuadRects(centred)[0].x, 0.5f - 4) << "centre anchors use the pivot fraction itself";
}

TEST_F(BitmapTextTest, SettingTheSameTextRebuilds) {
    AddLetter(u'A', 0, 8, 10);
    auto& t = MakeText("A", BitmapText::TextAnchor::UpperLeft);
    EXPECT_EQ(t.mesh().quads.size(), 1u);
    // Emptying the font makes a rebuild visible: a setter that skipped equal text would keep the
    // old quad.
    font.Letters.clear();
    t.SetText("A");
    EXPECT_TRUE(t.mesh().quads.empty());
}


TEST(UIGradientTextMeshModifierTest, WritesRelativeHeightIntoSecondChannel) {
    engine::ui::UIMesh mesh;
    mesh.AddRect({0, -10, 4, 10}, 0, 0, 1, 1, {});  // y from -10 to 0
    mesh.AddRect({4, -5, 4, 15}, 0, 0, 1, 1, {});   // y from -5 to 10
    // Heights are measured over the whole mesh, here from -10 to 10, not per quad. The first
    // quad's top at 0 gives (0 + 10) / 20 = 0.5, and the second's bottom at -5 gives 5 / 20 =
    // 0.25.
    UIGradientTextMeshModifier gradient;
    gradient.ModifyMesh(mesh);
    EXPECT_EQ(mesh.quads[0].uv1[0], (engine::Vec4{0, 0, 0, 0})) << "the lowest vertex";
    EXPECT_FLOAT_EQ(mesh.quads[0].uv1[2].y, 0.5f);
    EXPECT_FLOAT_EQ(mesh.quads[1].uv1[0].y, 0.25f);
    EXPECT_EQ(mesh.quads[1].uv1[2], (engine::Vec4{0, 1, 0, 0})) << "the highest vertex";
    EXPECT_FLOAT_EQ(mesh.quads[1].uv[2].x, 1.0f) << "other attributes stay";

    engine::ui::UIMesh flat;
    flat.AddRect({0, 2, 4, 0}, 0, 0, 1, 1, {});
    gradient.ModifyMesh(flat);
    EXPECT_EQ(flat.quads[0].uv1[3], (engine::Vec4{})) << "a flat mesh gets 0, not a division by zero";

    // With no vertices there is no lowest or highest point to measure from, and the call must
    // simply do nothing.
    engine::ui::UIMesh empty;
    gradient.ModifyMesh(empty);
    EXPECT_TRUE(empty.quads.empty());
}

}  // namespace
