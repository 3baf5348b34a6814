// Materials on UI images (flash, scroll, sharing, tweens) and nested canvases that override
// sorting, on the software renderer.

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/render/MaterialAsset.h"
#include "engine/tween/Tween.h"

namespace uitest {
namespace {

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

class UIMaterialTest : public UIFixture {
protected:
    engine::render::MaterialAsset& MakeMaterial() {
        materials_.push_back(std::make_unique<engine::render::MaterialAsset>());
        return *materials_.back();
    }
    std::vector<std::unique_ptr<engine::render::MaterialAsset>> materials_;
};

TEST_F(UIMaterialTest, SharedFlashMaterialChangesEveryImageThatNamesIt) {
    auto& canvas = MakeCanvas();
    auto* sprite = MakeSprite(1, 1, {kRed});
    auto& a = MakeImage(canvas.transform(), "a", 0, 0, 8, 8, Color::White());
    auto& b = MakeImage(canvas.transform(), "b", 8, 0, 8, 8, Color::White());
    auto& plain = MakeImage(canvas.transform(), "plain", 16, 0, 8, 8, Color::White());
    for (auto* img : {&a, &b, &plain}) img->SetSprite(sprite);
    auto& flash = MakeMaterial();
    flash.SetColor("_FlashColor", Color::White());
    a.SetMaterial(&flash);
    b.SetMaterial(&flash);

    auto frame = Frame();
    EXPECT_TRUE(Near(At(frame, 4, 4), kRed)) << "no flash at _T 0: " << Show(At(frame, 4, 4));

    flash.SetFloat("_T", 1);
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 4, 4), kWhite)) << Show(At(frame, 4, 4));
    EXPECT_TRUE(Near(At(frame, 12, 4), kWhite)) << "the second image shares it: " << Show(At(frame, 12, 4));
    EXPECT_TRUE(Near(At(frame, 20, 4), kRed)) << "an image without it stays: " << Show(At(frame, 20, 4));

    flash.SetFloat("_T", 0.5f);
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 4, 4), Color32{255, 128, 128, 255}, 4)) << "half way: " << Show(At(frame, 4, 4));
}

TEST_F(UIMaterialTest, ATweenOfAMaterialFloatDrivesItsImages) {
    engine::tween::Install(engine::Engine::Get());
    auto& material = MakeMaterial();
    engine::render::TweenMaterialFloat(material, "_T", 1, 0.1f).SetEase(engine::tween::Ease::Linear);
    Step(2);
    const float mid = material.GetFloat("_T");
    EXPECT_GT(mid, 0);
    EXPECT_LT(mid, 1);
    Step(10);
    EXPECT_FLOAT_EQ(material.GetFloat("_T"), 1);
}

TEST_F(UIMaterialTest, SpeedYScrollsThePictureInsideItsRect) {
    auto& canvas = MakeCanvas();
    // Two rows: red on top, blue below; scrolling by half a picture swaps them.
    auto* sprite = MakeSprite(1, 2, {kRed, kBlue});
    auto& img = MakeImage(canvas.transform(), "scroll", 0, 0, 8, 8, Color::White());
    img.SetSprite(sprite);
    auto frame = Frame();
    EXPECT_TRUE(Near(At(frame, 4, 6), kRed));
    EXPECT_TRUE(Near(At(frame, 4, 1), kBlue));

    auto& material = MakeMaterial();
    img.SetMaterial(&material);
    // Half a picture height at the time of the next frame, whatever the clock says now.
    const double next = engine::Time::TimeSinceStart() + 0.02;
    material.SetFloat("_SpeedY", static_cast<float>(0.5 / next));
    frame = Frame();
    EXPECT_TRUE(Near(At(frame, 4, 6), kBlue)) << Show(At(frame, 4, 6));
    EXPECT_TRUE(Near(At(frame, 4, 1), kRed)) << Show(At(frame, 4, 1));
}

TEST_F(UIFixture, NestedCanvasesThatOverrideSortingDrawInTheirOrder) {
    auto& root = MakeCanvas("Root", 0);
    // Three overlapping cards in sibling order red, green, blue; without sorting blue is on top.
    auto& red = MakeImage(root.transform(), "red", 0, 0, 8, 8, Color::Red());
    auto& green = MakeImage(root.transform(), "green", 0, 0, 8, 8, Color::Green());
    auto& blue = MakeImage(root.transform(), "blue", 0, 0, 8, 8, Color::Blue());
    auto frame = Frame();
    EXPECT_TRUE(Near(At(frame, 4, 4), kBlue));

    struct Row {
        int redOrder, greenOrder;
        bool redOverrides, greenOverrides;
        Color32 top;
    };
    const Row rows[] = {
        {5, 0, true, false, kRed},     // above the root's own content
        {-5, 0, true, false, kBlue},   // below it: the root's blue wins
        {5, 7, true, true, kGreen},    // two layers: the higher order is on top
        {7, 7, true, true, kGreen},    // a tie keeps tree order
        {5, 0, false, false, kBlue},   // a nested canvas without override draws in place
    };
    auto& redCanvas = red.gameObject().AddComponent<engine::ui::Canvas>();
    auto& greenCanvas = green.gameObject().AddComponent<engine::ui::Canvas>();
    for (const Row& r : rows) {
        redCanvas.SetSortingOrder(r.redOrder);
        redCanvas.SetOverrideSorting(r.redOverrides);
        greenCanvas.SetSortingOrder(r.greenOrder);
        greenCanvas.SetOverrideSorting(r.greenOverrides);
        frame = Frame();
        EXPECT_TRUE(Near(At(frame, 4, 4), r.top)) << r.redOrder << "/" << r.greenOrder << ": " << Show(At(frame, 4, 4));
    }

    // Pointers find the topmost in the same order.
    redCanvas.SetSortingOrder(5);
    redCanvas.SetOverrideSorting(true);
    greenCanvas.SetOverrideSorting(false);
    Step();
    std::vector<engine::ui::RaycastResult> hits;
    ui_->pass().Raycast({4, 4}, hits);
    ASSERT_FALSE(hits.empty());
    EXPECT_EQ(hits.front().graphic, &red);
    (void)blue;
}

}  // namespace
}  // namespace uitest
