// UI tweens: values over time, real time while paused, and killing by target.

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"

namespace uitest {
namespace {

class UITweenTest : public UIFixture {
protected:
    // The base set-up comes first because the tween system is installed into the engine it
    // prepares, and the canvas precedes the image that is parented to it.
    void SetUp() override {
        UIFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        canvas_ = &MakeCanvas();
        image_ = &MakeImage(canvas_->transform(), "image", 0, 0, 10, 10, Color::White());
    }
    // The time scale is global, so the pause test's 0 would otherwise freeze game time in later
    // tests.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        UIFixture::TearDown();
    }
    engine::ui::Canvas* canvas_ = nullptr;
    engine::ui::Image* image_ = nullptr;
};

TEST_F(UITweenTest, RectAndGraphicTweensReachTheirEndOnTime) {
    auto& rect = image_->rectTransform();
    auto& group = image_->gameObject().AddComponent<engine::ui::CanvasGroup>();
    using engine::tween::Ease;
    engine::ui::TweenAnchorPos(rect, {20, 10}, 0.2f).SetEase(Ease::Linear);
    engine::ui::TweenSizeDelta(rect, {30, 40}, 0.2f);
    engine::ui::TweenColor(*image_, Color::Red(), 0.2f);
    engine::ui::TweenAlpha(group, 0, 0.2f).SetEase(Ease::InQuad);
    engine::ui::TweenFillAmount(*image_, 0.25f, 0.2f);
    // Steps last 0.02 s, so five make 0.1 s of 0.2 s. Linear gives 20 * 0.5 = 10, and InQuad gives
    // 1 - 0.5 * 0.5 = 0.75.
    Step(5);  // halfway
    EXPECT_NEAR(rect.anchoredPosition().x, 10, 0.6f);
    EXPECT_NEAR(group.alpha(), 0.75f, 0.06f);
    // Eleven steps in all make 0.22 s, just past the end, where the values must equal their
    // targets and not overshoot.
    Step(6);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{20, 10}));
    EXPECT_EQ(rect.sizeDelta(), (Vec2{30, 40}));
    EXPECT_EQ(image_->color(), Color::Red());
    EXPECT_EQ(group.alpha(), 0);
    EXPECT_FLOAT_EQ(image_->fillAmount(), 0.25f);
}

TEST_F(UITweenTest, RealTimeTweensRunWhileThePauseHoldsGameTime) {
    auto& rect = image_->rectTransform();
    engine::Time::SetTimeScale(0);
    auto onGame = engine::ui::TweenAlpha(*image_, 0, 0.1f);
    engine::ui::TweenAnchorPosX(rect, 50, 0.1f).SetRealTime();
    // Twice the tweens' length in real time. The game-time tween neither moves nor ends; it stays
    // active, waiting.
    Step(10);
    EXPECT_EQ(rect.anchoredPosition().x, 50);
    EXPECT_EQ(image_->color().a, 1);
    EXPECT_TRUE(onGame.IsActive());
}

TEST_F(UITweenTest, KillingByTargetStopsOrCompletesTheTweensOfThatRect) {
    auto& rect = image_->rectTransform();
    engine::ui::TweenAnchorPos(rect, {100, 0}, 1);
    engine::ui::TweenAnchorMax(rect, {1, 1}, 1);
    auto other = engine::ui::TweenAlpha(*image_, 0, 1);
    Step(5);
    // Two tweens name the rect as their target. The alpha tween targets the image, so it survives
    // although both belong to one object.
    EXPECT_EQ(engine::tween::Kill(&rect), 2);
    Vec2 stopped = rect.anchoredPosition();
    Step(5);
    EXPECT_EQ(rect.anchoredPosition(), stopped);
    EXPECT_TRUE(other.IsActive());

    engine::ui::TweenAnchorPos(rect, {100, 0}, 1);
    // Passing true jumps to the end value before removing the tween; no Step has run since it was
    // created.
    EXPECT_EQ(engine::tween::Kill(&rect, true), 1);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{100, 0}));
}

}  // namespace
}  // namespace uitest
