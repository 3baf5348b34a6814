// The on-screen controls follow the kind of input: they fade out for keys and pads and back in for
// touch and mouse, are off outside the gameplay maps, and take the joystick's follow setting.
// Screens take their event system from the controls.

#include <gtest/gtest.h>

#include "NavigationFixture.h"
#include "engine/core/Prefs.h"
#include "engine/input/Player.h"
#include "engine/input/TouchJoystick.h"
#include "engine/messenger/Messenger.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/OnScreenJoystick.h"
#include "hero/input/TouchControlsController.h"
#include "screens/input/TouchControllerSwitcher.h"
#include "screens/input/TouchJoystickFollowChangedEvent.h"

namespace navigationtest {
namespace {

// Builds canvas, gameplay group and joystick as parent, child and grandchild. The switcher sits on
// the canvas, above the group it hides, so it keeps running while the group is off. The canvas
// stays inactive until a test calls Start, which leaves room to store settings first.
class TouchSwitcherTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        player = engine::input::Input::GetPlayer(0);
        // Without an enabled gameplay map the switcher would turn the group off, and the fade
        // could not be observed.
        SetGameplayMaps(true);
        auto& canvas = Rect("TouchControls");
        auto& gameplay = Rect("Gameplay", &canvas);
        group = &gameplay.gameObject().AddComponent<engine::ui::CanvasGroup>();
        auto& stick = Rect("Joystick", &gameplay);
        joystick = &stick.gameObject().AddComponent<engine::ui::OnScreenJoystick>();
        canvas.gameObject().SetActive(false);
        switcher = &canvas.gameObject().AddComponent<TouchControllerSwitcher>();
        enginetest::SetFields(*switcher, R"({"TouchJoystick": "#stick", "CanvasGroup": "#group", "FadeSpeed": 2.5})",
                              {{"stick", joystick}, {"group", group}});
    }
    void TearDown() override {
        // The stored setting would otherwise carry over into the next test that reads it.
        engine::Prefs::DeleteKey(engine::input::TouchJoystick::kFollowSetting);
        NavigationFixture::TearDown();
    }
    // Activates the switcher and runs one frame, so both its start-up code and its first update
    // have happened. Anything it reads at start must be set before this call.
    void Start() {
        switcher->gameObject().SetActive(true);
        Step();
    }
    // Switches everything off first, so exactly one set of maps is on afterwards: the gameplay
    // one, or the menu one as the case outside gameplay.
    void SetGameplayMaps(bool on) {
        player->SetAllMapsEnabled(false);
        player->SetMapsEnabled(true, on ? "Gameplay" : "Menu");
    }
    void Finger(bool down) {
        Feed({down ? InputEdge::Kind::TouchDown : InputEdge::Kind::TouchUp, 0, 0, false, false, false, 5, 5});
    }

    engine::input::Player* player = nullptr;
    engine::ui::CanvasGroup* group = nullptr;
    engine::ui::OnScreenJoystick* joystick = nullptr;
    TouchControllerSwitcher* switcher = nullptr;
};

// 0.02 s frames at 2.5 alpha per second: 0.05 a frame.
TEST_F(TouchSwitcherTest, KeysAndPadsFadeTheControlsOutTouchFadesThemBackIn) {
    Start();
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "starts as touch: stays at full";
    UseKeyboard();  // four frames, the last three under Keyboard
    EXPECT_NEAR(group->alpha(), 1 - 3 * 0.05f, 1e-4);
    // From 0.85 the fade needs 17 frames to reach zero, so 30 frames would overshoot without a
    // lower clamp.
    Step(30);
    EXPECT_EQ(group->alpha(), 0) << "never below 0";
    // Time stops before the finger lands. The kind of input changes at once, but the alpha moves
    // by scaled time and so gains nothing over ten frames.
    engine::Time::SetTimeScale(0);
    Finger(true);
    Step(10);
    EXPECT_EQ(group->alpha(), 0) << "the fade halts while paused";
    engine::Time::SetTimeScale(1);
    Step(2);
    // Two frames of 0.05 from zero. The touch made during the pause still counts once time runs
    // again.
    EXPECT_NEAR(group->alpha(), 0.1f, 1e-4);
    Finger(false);
    // Forty frames would add 2.0 to the 0.1 already there, so the upper clamp is exercised as
    // well.
    Step(40);
    EXPECT_FLOAT_EQ(group->alpha(), 1) << "a lifted finger is still touch input; never above 1";
}

TEST_F(TouchSwitcherTest, OutsideTheGameplayMapsTheControlsAreOffAtOnceAndComeBackAsTheyWere) {
    Start();
    UseKeyboard();
    // About 0.85 here. A value between the two ends shows that the alpha is kept, since a reset to
    // 0 or 1 would differ.
    const float alpha = group->alpha();
    SetGameplayMaps(false);
    Step();
    EXPECT_FALSE(group->gameObject().activeSelf());
    EXPECT_EQ(joystick->joystick(), nullptr) << "a hidden stick takes no finger";
    SetGameplayMaps(true);
    // With time stopped, the frame that brings the group back cannot also move its alpha, so the
    // comparison below can be exact.
    engine::Time::SetTimeScale(0);
    Step();
    EXPECT_TRUE(group->gameObject().activeSelf());
    EXPECT_EQ(group->alpha(), alpha);
    EXPECT_NE(joystick->joystick(), nullptr);
}

TEST_F(TouchSwitcherTest, TheFollowSettingIsStoredByTheMessageAndReachesTheJoystick) {
    // Stored before Start, because the switcher picks the setting up when it starts.
    engine::Prefs::SetInt(engine::input::TouchJoystick::kFollowSetting, 1);
    Start();
    EXPECT_TRUE(joystick->followFinger()) << "read at start";
    // Two things happen in this line: constructing the event writes the setting, and publishing it
    // updates the joystick.
    engine::Messenger::Default().Publish(TouchJoystickFollowChangedEvent(false));
    EXPECT_FALSE(joystick->followFinger());
    // The fallback of -1 tells a stored 0 from a key that is not there.
    EXPECT_EQ(engine::Prefs::GetInt(engine::input::TouchJoystick::kFollowSetting, -1), 0);
    TouchJoystickFollowChangedEvent on(true);  // made, not yet published: only the setting changes
    EXPECT_EQ(engine::Prefs::GetInt(engine::input::TouchJoystick::kFollowSetting, -1), 1);
    EXPECT_FALSE(joystick->followFinger());
    engine::Messenger::Default().Publish(on);
    EXPECT_TRUE(joystick->followFinger());
}

// Uses the plain navigation fixture, without a switcher. Two event systems exist and the controls
// hold the one that is not current, so the selection shows which of them a screen asks.
TEST_F(NavigationFixture, ScreensSelectThroughTheEventSystemTheControlsKeep) {
    auto& kept = engine::GameObject::Create("ControlsEvents").AddComponent<engine::ui::EventSystem>();
    auto& later = engine::GameObject::Create("LaterEvents").AddComponent<engine::ui::EventSystem>();
    // The test depends on this: if the kept system were also the current one, either way of
    // finding it would pass.
    ASSERT_EQ(engine::ui::EventSystem::current(), &later);
    auto& controlsObject = engine::GameObject::Create("TouchControls");
    controlsObject.SetActive(false);
    auto& controls = controlsObject.AddComponent<Game::Input::TouchControlsController>();
    enginetest::SetFields(controls, R"({"EventSystem": "#events"})", {{"events", &kept}});
    controlsObject.SetActive(true);

    auto& screen = Rect("Screen");
    auto& first = Rect("First", &screen);
    // Inactive while the component is added and wired, so its enable code sees the object it has
    // to select.
    screen.gameObject().SetActive(false);
    auto& select = screen.gameObject().AddComponent<SelectWithController>();
    enginetest::SetFields(select, R"({"ToSelect": "#first"})", {{"first", &first.gameObject()}});
    screen.gameObject().SetActive(true);
    UseKeyboard();
    EXPECT_EQ(kept.currentSelectedGameObject(), &first.gameObject());
    EXPECT_EQ(later.currentSelectedGameObject(), nullptr);
    EXPECT_EQ(select.Selected(), &first.gameObject());
}

}  // namespace
}  // namespace navigationtest
