/*
 * Tests a UI element by itself, without a master canvas: how it picks its rest pose, how its idle
 * animations start and stop, and how it moves between rest and hidden. An element is created on an
 * inactive object and given its fields before it is enabled, since the first enable is when the
 * rest pose is taken. The in and out animations are routines, started here on a separate host
 * canvas and followed frame by frame through the element's state and rect.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "QUIFixture.h"
#include "engine/core/Time.h"
#include "screens/layout/AspectRatioScale.h"
#include "screens/qui/UIConditionalInitialTransform.h"

namespace {

using namespace quitest;
using QUI::UIConditionalInitialTransform;

class QUIElement : public QUIFixture {
protected:
    // An element on an object of its own, inactive until the test enables it.
    UIElement& Loose(engine::Vec2 position = {10, 20}, engine::Vec3 scale = {1, 1, 1}) {
        auto& go = MakeObject("Element", nullptr);
        go.SetActive(false);
        // Position and scale are set before the object is first enabled, because without a fitting
        // conditional pose they become the rest pose that animations start from and return to.
        auto& rect = engine::ui::RequireRect(go);
        rect.SetAnchoredPosition(position);
        rect.SetLocalScale(scale);
        return go.AddComponent<UIElement>();
    }
};

TEST_F(QUIElement, TheFirstConditionalPoseThatFitsTheScreenIsTheRestPose) {
    // A screen size, the resolution a conditional pose asks for, and whether the pose should be
    // used. The two are compared as width over height, so {16, 9} fits 1920 x 1080.
    struct Row {
        int width, height;
        engine::Vec2 resolution;
        bool applies;
    };
    // 1920 / 1200 is exactly 1.6 and fits 16:10; 2048 / 1536 is 1.333 and is too far from 1.778.
    const Row rows[] = {
        {1920, 1080, {16, 9}, true},
        {1920, 1080, {16, 10}, false},  // 1.778 against 1.6: 0.178 apart
        {1920, 1200, {16, 10}, true},
        {2048, 1536, {16, 9}, false},
    };
    for (const Row& r : rows) {
        engine::Screen::SetSize(r.width, r.height);
        UIElement& e = Loose({10, 20});
        // A ratio of 0.2 fits none of the screens. Placed first, it shows that a pose that does
        // not fit is passed over and the search goes on.
        auto& miss = e.gameObject().AddComponent<UIConditionalInitialTransform>();
        miss.Resolution = {1, 5};
        miss.InitialAnchoredPosition = {-1, -1};
        auto& pose = e.gameObject().AddComponent<UIConditionalInitialTransform>();
        pose.Resolution = r.resolution;
        pose.InitialAnchoredPosition = {300, 400};
        pose.InitialScale = {2, 2, 1};
        e.gameObject().SetActive(true);
        engine::Vec2 rest = r.applies ? engine::Vec2{300, 400} : engine::Vec2{10, 20};
        engine::Vec3 restScale = r.applies ? engine::Vec3{2, 2, 1} : engine::Vec3{1, 1, 1};
        EXPECT_EQ(e.InitialAnchoredPosition(), rest) << r.width << "x" << r.height;
        EXPECT_EQ(e.InitialScale(), restScale) << r.width << "x" << r.height;
        EXPECT_EQ(e.Rect().anchoredPosition(), rest) << "applied at once";

        // Moving the rect while disabled and enabling again would change the rest pose if it were
        // read on each enable.
        e.gameObject().SetActive(false);
        e.Rect().SetAnchoredPosition({7, 7});
        e.gameObject().SetActive(true);
        EXPECT_EQ(e.InitialAnchoredPosition(), rest) << "taken once";
    }
}

TEST_F(QUIElement, StartingTheIdleAnimationOfAnInactiveElementOnlySetsIdle) {
    UIElement& e = Loose();
    e.EnableIdleAnimation = true;
    e.IdleAnimation = UIElement::IdleAnimationType::PunchScale;
    // The object was never activated, so no tween may be created, even though an idle animation is
    // switched on and chosen.
    e.StartIdleAnimation();
    EXPECT_EQ(e.ElementState(), State::Idle);
    EXPECT_FALSE(e.AnimatingIdle());
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
}

TEST_F(QUIElement, PulsingFollowsTheGameClockAndTheAspectRatioScale) {
    auto& ratio = MakeObject("Ratio", nullptr).AddComponent<AspectRatioScale>();
    ratio.MinAspectRatio.Scale = 0.5f;
    ratio.MaxAspectRatio.Scale = 0.5f;  // equal ratios: the minimum's scale
    ratio.Apply();
    UIElement& e = Loose({10, 20}, {2, 2, 2});
    e.EnableIdleAnimation = true;
    e.IdleAnimation = UIElement::IdleAnimationType::Pulsing;
    e.IdlePulsing.TimeOffset = 0.3f;
    e.PulsingAspectRatioScaleScale = &ratio;
    e.gameObject().SetActive(true);
    // Pulsing starts 7 frames into the clock, so a pulse timed from its own start would not match
    // the expected values, which use the time since the engine started.
    Step(7);
    e.StartIdleAnimation();
    for (int i = 0; i < 3; ++i) {
        Step();
        float t = static_cast<float>(engine::Time::TimeSinceStart());
        // The sine is mapped from -1..1 to 0..1 and then blends between 0.9 and 1.1 times the rest
        // scale. For a rest scale of 2 that is 1.8 to 2.2, and the ratio scale of 0.5 makes it 0.9
        // to 1.1; at a sine of 0 the result is 1.
        float a = (std::sin(t * 1.25f + 0.3f) + 1) * 0.5f;
        float expected = (2 * 0.9f + (2 * 1.1f - 2 * 0.9f) * a) * 0.5f;
        EXPECT_NEAR(e.Rect().localScale().x, expected, 1e-4f);
        EXPECT_NEAR(e.Rect().localScale().z, expected, 1e-4f);
    }
    e.StopIdleAnimation();
    // The rest scale comes back as it was taken, without the 0.5 of the aspect ratio.
    EXPECT_EQ(e.Rect().localScale(), (engine::Vec3{2, 2, 2})) << "back at rest";
    EXPECT_FALSE(e.AnimatingIdle());
    // More frames run because a pulse still alive would overwrite the restored scale.
    Step(3);
    EXPECT_EQ(e.Rect().localScale(), (engine::Vec3{2, 2, 2})) << "the pulse stopped";
}

TEST_F(QUIElement, ThePunchLoopsUntilStoppedThenTheRestPoseComesBack) {
    UIElement& e = Loose({10, 20});
    e.EnableIdleAnimation = true;
    e.IdleAnimation = UIElement::IdleAnimationType::PunchScale;
    e.gameObject().SetActive(true);
    e.StartIdleAnimation();
    e.StartIdleAnimation();  // already running: nothing more
    // One tween after two starts: a second punch on the same scale would fight the first.
    EXPECT_EQ(engine::tween::ActiveCount(), 1);
    float largest = 1;
    for (int i = 0; i < 40; ++i) {  // 0.8 s: past the first 0.3 s loop
        Step();
        largest = std::max(largest, e.Rect().localScale().x);
    }
    EXPECT_GT(largest, 1.1f);
    // The punch adds at most 0.25 to a rest scale of 1. Keeping that bound past the first loop
    // shows that loops do not build on each other.
    EXPECT_LE(largest, 1.25f + 1e-4f);
    // The punch does not touch the position; moving it by hand shows that stopping restores the
    // whole rest pose and not just the scale.
    e.Rect().SetAnchoredPosition({99, 99});
    e.StopIdleAnimation();
    EXPECT_EQ(engine::tween::ActiveCount(), 0);
    EXPECT_EQ(e.Rect().localScale(), (engine::Vec3{1, 1, 1}));
    EXPECT_EQ(e.Rect().anchoredPosition(), (engine::Vec2{10, 20}));
}

TEST_F(QUIElement, OutAnimationsReachTheHiddenPoseThenHidden) {
    UIElement& plain = Loose();
    UIElement& sliding = Loose({0, 0});
    sliding.EnableAnimationsOut = true;
    sliding.AnimationsOut.BaseAnimationSlide.Enabled = true;
    sliding.AnimationsOut.BaseAnimationSlide.Duration = 0.1f;
    sliding.AnimationsOut.BaseAnimationSlide.HiddenElementOffset = {0, 500};
    // This canvas has no elements of its own and serves to run the routines.
    auto& host = MakeObject("Host", nullptr).AddComponent<QUI::UICanvas>();
    plain.gameObject().SetActive(true);
    sliding.gameObject().SetActive(true);
    host.StartRoutine(plain.AnimateOut());
    host.StartRoutine(sliding.AnimateOut());
    // Checked before any Step: a started routine runs up to its first wait at once, and an element
    // with nothing to animate has no wait.
    EXPECT_EQ(plain.ElementState(), State::Hidden) << "no out-animation: hidden at once";
    EXPECT_EQ(sliding.ElementState(), State::AnimatingOut);
    // 5 frames are exactly the 0.1 s slide, ending at rest plus offset: 0 + 500.
    Step(5);
    EXPECT_EQ(sliding.ElementState(), State::Hidden);
    EXPECT_NEAR(sliding.Rect().anchoredPosition().y, 500, 1e-3f);
}

TEST_F(QUIElement, OnlyAnUnscaledElementAnimatesInWhileTheGameClockIsStopped) {
    // Builds two elements that differ in UnscaledTime alone, so any difference in the outcome
    // comes from the clock they follow.
    auto slidingIn = [this](bool unscaled) -> UIElement& {
        UIElement& e = Loose({0, 0});
        e.EnableAnimationsIn = true;
        e.AnimationsIn.BaseAnimationSlide.Enabled = true;
        e.AnimationsIn.BaseAnimationSlide.Duration = 0.1f;
        e.AnimationsIn.BaseAnimationSlide.HiddenElementOffset = {0, 500};
        e.UnscaledTime = unscaled;
        return e;
    };
    UIElement& scaled = slidingIn(false);
    UIElement& unscaled = slidingIn(true);
    auto& host = MakeObject("Host", nullptr).AddComponent<QUI::UICanvas>();
    scaled.gameObject().SetActive(true);
    unscaled.gameObject().SetActive(true);
    engine::Time::SetTimeScale(0);
    host.StartRoutine(scaled.AnimateIn());
    host.StartRoutine(unscaled.AnimateIn());
    // 0.2 s of real frames, twice the slide's length. The unscaled element arrives at rest while
    // the scaled one still sits at its hidden offset of 500.
    Step(10);
    EXPECT_EQ(unscaled.ElementState(), State::Idle);
    EXPECT_NEAR(unscaled.Rect().anchoredPosition().y, 0, 1e-3f);
    EXPECT_EQ(scaled.ElementState(), State::AnimatingIn) << "game time does not pass";
    EXPECT_NEAR(scaled.Rect().anchoredPosition().y, 500, 1e-3f);
    engine::Time::SetTimeScale(1);
}

}  // namespace
