/*
 * Drives two image effects frame by frame against a real tween engine: a full-screen flash with a
 * callback at its peak, and a two-colour image fade started by method name. Each fixture builds
 * the image, wires it into the component through its designer fields, and then steps the clock. A
 * step is 0.02 s, so a duration becomes a frame count, and the flash timelines allow one frame of
 * slack for rounding.
 */
#include <gtest/gtest.h>

#include "TransitionsTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "screens/transitions/ImageFadeInOut.h"
#include "screens/transitions/ScreenFlashController.h"

namespace {

using transitionstest::SetFields;

class FlashTest : public transitionstest::TransitionsFixture {
protected:
    void SetUp() override {
        TransitionsFixture::SetUp();
        auto& imageGo = engine::GameObject::Create("Flash image");
        // The image's object is left inactive on purpose: it is the controller's own start-up that
        // has to switch it on.
        imageGo.SetActive(false);
        image = &imageGo.AddComponent<engine::ui::Image>();
        auto& go = engine::GameObject::Create("Flash");
        go.SetActive(false);
        flash = &go.AddComponent<Game::UI::ScreenFlashController>();
        SetFields(*flash, R"({"_image": "#image"})", {{"image", image}});
        // Activated only after the image is wired, so the start-up code finds its field filled.
        go.SetActive(true);
    }
    engine::ui::Image* image = nullptr;
    Game::UI::ScreenFlashController* flash = nullptr;
};

TEST_F(FlashTest, StartsClearAndIsTheSingleInstance) {
    EXPECT_TRUE(image->gameObject().activeSelf());
    EXPECT_EQ(image->color(), engine::Color(0, 0, 0, 0));
    EXPECT_EQ(Game::UI::ScreenFlashController::Instance(), flash);
}

TEST_F(FlashTest, DefaultFlashHidesTheScreenAfterItsFadeAndClearsAfterTheHold) {
    int hiddenAt = -1;
    int frame = 0;
    flash->Flash([&] {
        // The callback captures the loop counter by reference, so it records the frame in which
        // the screen became fully covered.
        hiddenAt = frame;
        EXPECT_FLOAT_EQ(image->color().a, 1.0f);
    });
    EXPECT_EQ(image->color(), engine::Color(1, 1, 1, 0)) << "white, from clear";
    int clearAt = -1;
    for (frame = 1; frame <= 40 && clearAt < 0; ++frame) {
        Step();
        // The image is also clear before the fade begins, so a zero alpha counts as the end only
        // once the callback has run.
        if (hiddenAt >= 0 && image->color().a == 0) clearAt = frame;
    }
    EXPECT_NEAR(hiddenAt, 8, 1) << "0.15 s";
    EXPECT_NEAR(clearAt, 20, 1) << "0.15 + 0.1 + 0.15 s";
}

TEST_F(FlashTest, FlashTakesTheColourButAlwaysReachesFullOpacityOnGameTime) {
    bool hidden = false;
    // The fade in takes 0.2 s, or 10 frames, with no hold. The alpha of 0.3 is ignored, and the
    // peak colour has alpha 1.
    flash->Flash([&] { hidden = true; }, {1, 0, 0, 0.3f}, 0.2f, 0.0f);
    engine::Time::SetTimeScale(0);
    // Fifty frames would be 1 s of game time, five times the fade, if the clock were running.
    Step(50);
    EXPECT_FALSE(hidden) << "the flash follows the game clock";
    engine::Time::SetTimeScale(1);
    EXPECT_NEAR(FramesUntil([&] { return hidden; }), 10, 1);
    EXPECT_EQ(image->color(), engine::Color(1, 0, 0, 1));
}

TEST_F(FlashTest, ANewFlashRestartsFromClear) {
    int hidden = 0;
    flash->Flash([&] { ++hidden; });
    // Twelve frames are 0.24 s: the first callback ran at 0.15 s and the hold ends at 0.25 s. The
    // total of 2 below therefore means one call for each flash.
    Step(12);  // fading out is due
    flash->Flash([&] { ++hidden; }, {0, 0, 1, 1}, 0.1f, 0.1f);
    EXPECT_EQ(image->color(), engine::Color(0, 0, 1, 0));
    Step(40);
    EXPECT_EQ(hidden, 2);
    EXPECT_EQ(image->color().a, 0.0f);
}

class ImageFadeTest : public transitionstest::TransitionsFixture {
protected:
    void SetUp() override {
        TransitionsFixture::SetUp();
        auto& go = engine::GameObject::Create("Faded");
        image = &go.AddComponent<engine::ui::Image>();
        fade = &go.AddComponent<Game::UI::Views::ImageFadeInOut>();
        SetFields(*fade, R"({"_image": "#image", "_colorIn": [1, 1, 1, 1], "_colorOut": [0, 0, 0, 0], "_duration": 0.3})",
                  {{"image", image}});
    }
    engine::ui::Image* image = nullptr;
    Game::UI::Views::ImageFadeInOut* fade = nullptr;
};

// The designer events reach both directions by name; each starts from its own end colour and
// eases in and out.
TEST_F(ImageFadeTest, FadesBetweenTheTwoColoursFromTheStartColourEachTime) {
    const auto& type = engine::TypeRegistry::Of<Game::UI::Views::ImageFadeInOut>();
    struct Case {
        const char* method;
        float from, to;
    };
    for (const Case& c : {Case{"FadeIn", 0, 1}, Case{"FadeOut", 1, 0}}) {
        SCOPED_TRACE(c.method);
        // A colour that belongs to neither end. Without it FadeOut would find the alpha of 1 that
        // FadeIn left, and the start check would prove nothing.
        image->SetColor({0.5f, 0.5f, 0.5f, 0.5f});
        const auto* m = type.FindMethod(c.method);
        ASSERT_NE(m, nullptr);
        m->invoke(*fade, {});
        EXPECT_FLOAT_EQ(image->color().a, c.from);
        Step(5);  // a third of the way: in-out quadratic gives 2 * (1/3)^2
        // This gives 0.222 for FadeIn and 0.778 for FadeOut; a linear fade would be at 0.333 and
        // 0.667.
        EXPECT_NEAR(image->color().a, c.from + (c.to - c.from) * (2.0f / 9.0f), 1e-3f);
        // Sixteen frames in all, 0.32 s, which is just past the 0.3 s duration.
        Step(11);
        EXPECT_FLOAT_EQ(image->color().a, c.to);
    }
}

}  // namespace
