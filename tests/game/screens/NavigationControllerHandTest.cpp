/*
 * Steps a hand cursor through its life: it appears at the selected object, glides to the next one,
 * fades with the kind of input in use, and obeys a marker on its target. The fixture builds a
 * canvas with two targets and a hand with short tweens and a linear move, which makes midway
 * positions easy to work out. Tests select through the event system, switch the input kind with
 * the base fixture's helpers, and count steps of 0.02 s until a tween is halfway or done.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "NavigationFixture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "screens/navigation/ControllerHand.h"
#include "screens/navigation/ControllerHandTarget.h"

namespace navigationtest {
namespace {

using engine::Vec3;

// Compares x and y within 0.01 and leaves z out, because the hand keeps its own depth instead of
// taking the target's.
MATCHER_P(Near, expected, "") { return std::abs(arg.x - expected.x) < 0.01f && std::abs(arg.y - expected.y) < 0.01f; }

class HandTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        auto& root = Rect("Canvas");
        canvas = &root.gameObject().AddComponent<engine::ui::Canvas>();
        a = &Rect("A", &root, {100, 100, 0}).gameObject();
        b = &Rect("B", &root, {300, 200, 0}).gameObject();
        // Depth 5 differs from the targets' 0, so a move that copied z would be caught.
        hand = &Rect("Hand", &root, {0, 0, 5});
        image = &hand->gameObject().AddComponent<engine::ui::Image>();
        // Starts fully transparent, so an alpha of 1 later on proves that the fade-in ran.
        image->SetColor({1, 1, 1, 0});
        controller = &hand->gameObject().AddComponent<ControllerHand>();
        // A NormalScale of 2 tells a pulse that multiplies the scale from one that replaces it. A
        // fade of 0.1 s takes about five steps and a move of 0.2 s about ten.
        enginetest::SetFields(*controller,
                              R"({"HandTrans": "#hand", "HandImage": "#image", "NormalScale": {"x": 2, "y": 2, "z": 1},
                                  "HandMoveTime": 0.2, "HandMoveEase": "Linear", "HandShowTime": 0.1,
                                  "HandHideTime": 0.1})",
                              {{"hand", hand}, {"image", image}});
        Step();
    }
    float Alpha() const { return image->color().a; }

    engine::ui::Canvas* canvas = nullptr;
    engine::GameObject* a = nullptr;
    engine::GameObject* b = nullptr;
    engine::ui::RectTransform* hand = nullptr;
    engine::ui::Image* image = nullptr;
    ControllerHand* controller = nullptr;
};

TEST_F(HandTest, ShowsAtTheSelectionGlidesToTheNextAndFadesOutUnderTheMouse) {
    events->SetSelectedGameObject(a);
    Step(2);
    EXPECT_FALSE(controller->HandVisible()) << "touch input: no hand";

    UseKeyboard();
    EXPECT_TRUE(controller->HandTargetVisibility());
    EXPECT_TRUE(controller->HandVisible());
    EXPECT_EQ(controller->HandTarget(), a);
    EXPECT_EQ(controller->TargetCanvas(), canvas);
    EXPECT_THAT(hand->position(), Near(Vec3{100, 100, 0})) << "placed at once, not glided";
    EXPECT_FLOAT_EQ(hand->position().z, 5) << "the hand keeps its depth";
    Step(5);
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_FALSE(controller->HandShowTween()) << "a finished tween frees its slot";
    // The scale follows the running clock, so the expected value is computed for the time of the
    // last step and not fixed in the test.
    const float pulse = ControllerHand::Pulse(engine::Time::RealtimeSinceStartup());
    EXPECT_NEAR(hand->localScale().x, 2 * pulse, 1e-4);

    events->SetSelectedGameObject(b);
    Step(1);  // the glide starts
    ASSERT_TRUE(controller->HandMoveTween());
    Step(5);  // about halfway through 0.2 s
    // x runs from 100 to 300, so half the time gives about 200. The wide bounds allow for a frame
    // more or less in the tween's start.
    EXPECT_GT(hand->position().x, 150);
    EXPECT_LT(hand->position().x, 250);
    // The line from (100, 100) to (300, 200) is y = 50 + x / 2, for example y = 150 at x = 200.
    EXPECT_NEAR(hand->position().y, 50 + hand->position().x / 2, 0.5) << "a straight glide";
    // Together with the six steps before, this makes 0.24 s, just past the 0.2 s move.
    Step(6);
    EXPECT_THAT(hand->position(), Near(Vec3{300, 200, 0}));
    EXPECT_FALSE(controller->HandMoveTween());

    UseMouse();
    EXPECT_FALSE(controller->HandTargetVisibility());
    EXPECT_EQ(controller->HandTarget(), nullptr);
    Step(6);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    EXPECT_FALSE(controller->HandVisible()) << "hidden once the fade-out completes";
    EXPECT_FALSE(controller->HandHideTween());
}

TEST_F(HandTest, ANewTargetDuringTheFadeOutBringsTheHandBackWithAGlide) {
    events->SetSelectedGameObject(a);
    UseKeyboard();
    Step(5);
    // Under the mouse the hand starts to fade; a key press at once brings it back over B.
    Feed({InputEdge::Kind::MouseButton, 0, 0, true});
    // Two steps use up at most 0.04 s of the 0.1 s fade-out, so the hide tween is still running
    // when the new target comes.
    Step(2);
    Feed({InputEdge::Kind::MouseButton, 0, 0, false});
    ASSERT_TRUE(controller->HandHideTween());
    EXPECT_TRUE(controller->HandVisible());
    events->SetSelectedGameObject(b);
    Key(SDL_SCANCODE_Q, true);
    Step(2);
    Key(SDL_SCANCODE_Q, false);
    EXPECT_FALSE(controller->HandHideTween());
    EXPECT_TRUE(controller->HandMoveTween()) << "it glides from where it stands";
    EXPECT_TRUE(controller->HandShowTween());
    // Fifteen steps, or 0.3 s, outlast both the 0.2 s glide and the 0.1 s fade-in.
    Step(15);
    EXPECT_THAT(hand->position(), Near(Vec3{300, 200, 0}));
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(HandTest, TargetMarkersMoveAndTurnTheHandAndTweensRunWhilePaused) {
    auto& marker = b->AddComponent<ControllerHandTarget>();
    auto& anchor = Rect("Anchor", nullptr, {500, 50, 0});
    anchor.SetLocalScale({2, 2, 1});
    enginetest::SetFields(marker,
                          R"({"PositionOffset": true, "PositionOffsetValue": {"x": 10, "y": -5, "z": 0},
                              "OverrideTarget": "#anchor", "OverrideRotation": true,
                              "OverrideRotationValue": {"x": 0, "y": 0, "z": 450}})",
                          {{"anchor", &anchor}});
    // The anchor stands at (500, 50) with scale 2, so the offset (10, -5) grows to (20, -10) and
    // the result is (520, 40).
    EXPECT_THAT(marker.HandTargetPosition(), Near(Vec3{520, 40, 0})) << "the offset is in the anchor's space";

    events->SetSelectedGameObject(a);
    UseKeyboard();
    // Scaled time now stands still, so the move and the turn below can finish only if the tweens
    // use unscaled time. The base TearDown sets the scale back to 1.
    engine::Time::SetTimeScale(0);
    events->SetSelectedGameObject(b);
    Step(5);  // about half of its 0.2 s
    // Halfway to 450 degrees is 225, inside the bounds; the short way to 90 would read about 45
    // here.
    const float midway = hand->localEulerAngles().z;
    EXPECT_GT(midway, 180) << "450 degrees turn the full way, not the short 90";
    EXPECT_LT(midway, 270);
    Step(7);
    EXPECT_THAT(hand->position(), Near(Vec3{520, 40, 0}));
    // 450 degrees is one full turn of 360 plus 90, and the angle reads back as 90.
    EXPECT_NEAR(hand->localEulerAngles().z, 90, 0.5);
}

}  // namespace
}  // namespace navigationtest
