// Sprite masks (the screen wipe) and debug shapes.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/SpriteMask.h"

namespace rendertest {
namespace {

using engine::render::SpriteMaskInteraction;

// The pixel checks rely on the default camera showing 16x8 pixels at one pixel per unit. World x
// lands in column 8 + x, and rows count from the top, so the unit square at world (0, 0) is pixel
// (8, 3).
class MaskTest : public RenderFixture {};

TEST_F(MaskTest, CoverShowsOnlyOutsideTheMaskAndContentOnlyInside) {
    AddCamera();
    // Sprites are placed by their lower-left corner, so this one fills the screen exactly from
    // (-8, -4) to (8, 4).
    auto& cover = AddSprite(MakeSprite(16, 8, {kRed}), {-8, -4, 0}, "Cover");
    cover.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    auto& hole = engine::GameObject::Create("Hole", scene_);
    hole.transform().SetPosition({-2, -2, 0});
    auto& mask = hole.AddComponent<engine::render::SpriteMask>();
    mask.SetSprite(MakeSprite(4, 4, {kWhite}));
    auto img = Frame();
    EXPECT_EQ(img.At(0, 0), kRed);
    EXPECT_EQ(img.At(15, 7), kRed);
    // Columns 5 and 10 are the nearest ones outside the hole, so a mask that is one pixel too wide
    // fails here or at (10, 5).
    EXPECT_EQ(img.At(5, 3), kRed);
    EXPECT_EQ(img.At(6, 2), kBlack);  // world (-2..2, -2..2): columns 6-9, rows 2-5
    EXPECT_EQ(img.At(9, 5), kBlack);
    EXPECT_EQ(img.At(10, 5), kRed);

    cover.SetMaskInteraction(SpriteMaskInteraction::VisibleInsideMask);
    img = Frame();
    EXPECT_EQ(img.At(0, 0), kBlack);
    EXPECT_EQ(img.At(7, 4), kRed);

    // A closed mask (scale 0) covers the whole screen; no mask interaction ignores masks.
    cover.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    hole.transform().SetLocalScale({0, 0, 1});
    img = Frame();
    EXPECT_EQ(img.At(7, 4), kRed);
    cover.SetMaskInteraction(SpriteMaskInteraction::None);
    // The mask is opened again first; otherwise red at (7, 4) would prove nothing about None,
    // since a closed mask leaves the cover whole as well.
    hole.transform().SetLocalScale({1, 1, 1});
    EXPECT_EQ(Frame().At(7, 4), kRed);
}

TEST_F(MaskTest, MaskedRunKeepsDrawOrderWithUnmaskedSprites) {
    AddCamera();
    auto& back = AddSprite(MakeSprite(16, 8, {kBlue}), {-8, -4, 0}, "Back");
    // All three sprites lie at z 0, so the sorting orders 0, 1 and 2 decide what covers what. The
    // masked cover sits between two unmasked sprites, and drawing it must not move either of them.
    back.SetSortingOrder(0);
    auto& cover = AddSprite(MakeSprite(16, 8, {kRed}), {-8, -4, 0}, "Cover");
    cover.SetSortingOrder(1);
    cover.SetMaskInteraction(SpriteMaskInteraction::VisibleOutsideMask);
    // Its pixel lies within the hole, yet it has no mask interaction, so the mask must not cut it
    // away.
    auto& front = AddSprite(MakeSprite(1, 1, {kGreen}), {0, 0, 0}, "Front");
    front.SetSortingOrder(2);
    auto& hole = engine::GameObject::Create("Hole", scene_);
    hole.transform().SetPosition({-2, -2, 0});
    hole.AddComponent<engine::render::SpriteMask>().SetSprite(MakeSprite(4, 4, {kWhite}));
    auto img = Frame();
    EXPECT_EQ(img.At(0, 0), kRed);
    EXPECT_EQ(img.At(7, 4), kBlue);   // the hole shows what is behind the cover
    EXPECT_EQ(img.At(8, 3), kGreen);  // drawn after the cover
}

class DebugDrawTest : public RenderFixture {
protected:
    // The enabled flag is static and would carry over into the next test, where shapes are
    // expected to be refused until switched on.
    void TearDown() override {
        engine::render::DebugDraw::SetEnabled(false);
        RenderFixture::TearDown();
    }
};

TEST_F(DebugDrawTest, ShapesDrawOverTheWorldOnlyWhileEnabled) {
    using engine::render::DebugDraw;
    AddCamera();
    AddSprite(MakeSprite(16, 8, {kBlue}), {-8, -4, 0});
    // At y 0.5 the line runs through the middle of pixel row 3, clear of the edge between two
    // rows.
    DebugDraw::Line({-8, 0.5f, 0}, {8, 0.5f, 0}, Color::Red());
    EXPECT_EQ(DebugDraw::pendingCount(), 0u);  // disabled: not even queued
    DebugDraw::SetEnabled(true);
    DebugDraw::Line({-8, 0.5f, 0}, {8, 0.5f, 0}, Color::Red());
    // The last argument is the time to stay, in seconds. The line above gives none and lasts a
    // single frame.
    DebugDraw::WireBox({0, 0, 0}, {2, 2, 0}, Color::Green(), 1.0f);
    auto img = Frame();
    EXPECT_EQ(img.At(2, 3), kRed);
    EXPECT_EQ(img.At(2, 5), kBlue);
    // One-frame shapes are gone the next frame; the box lasts its second.
    img = Frame();
    EXPECT_EQ(img.At(2, 3), kBlue);
    // The box is queued as its four edges, and the line has already been removed.
    EXPECT_EQ(DebugDraw::pendingCount(), 4u);
    // Fifty frames of 0.02 s make up the box's full second.
    Step(50);
    EXPECT_EQ(DebugDraw::pendingCount(), 0u);
}

TEST_F(DebugDrawTest, AFilledBoxCoversItsPixelsAndAShadowedLabelDraws) {
    using engine::render::DebugDraw;
    AddCamera();
    DebugDraw::SetEnabled(true);
    // The arguments are centre and size: centre (1, 1) and size 2 cover world 0 to 2 both ways,
    // which is columns 8-9 and rows 2-3. A filled box counts as one piece, unlike the four of a
    // wire box.
    DebugDraw::SolidBox({1, 1, 0}, {2, 2, 0}, Color::Red());
    EXPECT_EQ(DebugDraw::pendingCount(), 1u);
    auto img = Frame();
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x) {
            bool inside = (x == 8 || x == 9) && (y == 2 || y == 3);
            EXPECT_EQ(img.At(x, y), inside ? kRed : kBlack) << "pixel " << x << "," << y;
        }
    EXPECT_EQ(DebugDraw::pendingCount(), 0u);
    DebugDraw::LabelWithShadow({0, 0, 0}, "3 / 5");
    // The text and its shadow are queued together as one piece.
    EXPECT_EQ(DebugDraw::pendingCount(), 1u);
    Frame();  // with or without a font
}

TEST_F(DebugDrawTest, CirclesAndLabelsQueueTheirPieces) {
    using engine::render::DebugDraw;
    DebugDraw::SetEnabled(true);
    DebugDraw::Circle({0, 0, 0}, 2, Color::Red());
    DebugDraw::Sphere({0, 0, 0}, 1, Color::Red());
    DebugDraw::Label({0, 0, 0}, "switch 3");
    // The circle and the sphere are queued as 32 pieces each, whatever their radius, and the label
    // as one: 65 in all.
    EXPECT_EQ(DebugDraw::pendingCount(), 32u + 32u + 1u);
    // Queueing worked without a camera; one is added now so that the step has a view to draw the
    // pieces in.
    AddCamera();
    Step();  // draws the label without failing, with or without a font
    EXPECT_EQ(DebugDraw::pendingCount(), 0u);
}

}  // namespace
}  // namespace rendertest
