// Touches with ids and phases, and the on-screen button and joystick feeding the touch maps; the
// mouse acting as a finger.

#include <gmock/gmock.h>

#include "InputFixture.h"
#include "engine/core/Prefs.h"
#include "engine/input/Input.h"

namespace inputtest {
namespace {

class TouchTest : public InputFixture {
protected:
    // The stored settings are reset before a test makes its joysticks, since those read the follow
    // setting. TearDown deletes whatever a test stored.
    void SetUp() override {
        InputFixture::SetUp();
        engine::Prefs::ResetForTests();
    }
    void TearDown() override {
        engine::Prefs::DeleteAll();
        InputFixture::TearDown();
    }
    // Screen pixels (y up) to SDL's normalized finger coordinates (y down) on the 800 x 600 screen.
    static void Down(SDL_FingerID f, float x, float y) { Finger(SDL_FINGERDOWN, f, x / 800, 1 - y / 600); }
    // For example, y = 450 is sent as 1 - 450 / 600 = 0.25, and the engine turns that back into
    // 450.
    static void Move(SDL_FingerID f, float x, float y) { Finger(SDL_FINGERMOTION, f, x / 800, 1 - y / 600); }
    static void Up(SDL_FingerID f, float x, float y) { Finger(SDL_FINGERUP, f, x / 800, 1 - y / 600); }
    // The mouse in window coordinates (y down).
    static void Click(bool down, float x, float y) { MouseButton(down, static_cast<int>(x), static_cast<int>(600 - y)); }
};

TEST_F(TouchTest, TouchesGoThroughTheirPhasesWithSmallIds) {
    Install(kTwoCategories);
    // SDL's finger ids can be any number. The engine hands out small ones, so 901 becomes 0 and
    // 902 becomes 1.
    Down(901, 200, 450);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_FLOAT_EQ(t.position.x, 200);
    EXPECT_FLOAT_EQ(t.position.y, 450);
    // Touches count as the Custom kind, the same kind that the on-screen controls feed.
    EXPECT_EQ(Input::lastInputKind(), ControllerType::Custom);

    Down(902, 600, 150);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    // The first finger sent nothing this frame, so it is listed as Stationary and not dropped.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);

    Move(901, 230, 450);
    Up(902, 600, 150);
    Step();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_NEAR(Input::GetTouch(0).deltaPosition.x, 30, 1e-3);
    // A lifted finger stays in the list for one frame as Ended. The next Step removes it, which
    // frees id 1 for finger 903.
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);

    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    // A new finger takes the lowest free id.
    Down(903, 10, 10);
    Step();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
}

// Both events arrive before one Step. The lift is held back to the following frame, so game code
// sees Began and Ended in separate frames and a fast tap is not lost.
TEST_F(TouchTest, AQuickTapShowsBeganThenEnded) {
    Install(kTwoCategories);
    Down(5, 100, 100);
    Up(5, 100, 100);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Step();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchTest, OnScreenButtonFeedsItsAction) {
    Install(kTwoCategories);
    // The rectangle is x, y, width and height with y up, so the button covers 600..700 across and
    // 50..150 up.
    TouchButton& jump = input_->touchControls().AddButton("ButtonJump", {600, 50, 100, 100});

    Down(1, 50, 50);  // outside
    Step();
    EXPECT_FALSE(jump.pressed());
    EXPECT_FALSE(P(0).GetButton("Jump"));

    Down(2, 650, 100);
    Step();
    EXPECT_TRUE(jump.pressed());
    EXPECT_TRUE(P(0).GetButtonDown("Jump"));
    Move(2, 900, 100);  // sliding off keeps it: the finger is the button's until it lifts
    Step();
    EXPECT_TRUE(P(0).GetButton("Jump"));
    EXPECT_FALSE(P(0).GetButtonDown("Jump"));
    Up(2, 900, 100);
    Step();
    EXPECT_TRUE(P(0).GetButtonUp("Jump"));
    EXPECT_FALSE(jump.pressed());

    // Hidden while held: it lets go; hidden, it takes no finger.
    Down(3, 650, 100);
    Step();
    ASSERT_TRUE(P(0).GetButton("Jump"));
    // The finger is still down here, so the release comes from hiding the button and not from a
    // lift.
    jump.SetActive(false);
    Step();
    EXPECT_TRUE(P(0).GetButtonUp("Jump"));
    Up(3, 650, 100);
    Down(4, 650, 100);
    Step();
    EXPECT_FALSE(P(0).GetButton("Jump"));
}

TEST_F(TouchTest, FixedJoystickReadsTheOffsetFromItsCentre) {
    Install(kTwoCategories);
    // The arguments are the two element names, the area that takes fingers, the centre and the
    // radius. With radius 50, a finger at x = 125 is 25 right of the centre, and 25 / 50 gives
    // 0.5.
    TouchJoystick& stick = input_->touchControls().AddJoystick("StickX", "StickY", {0, 0, 400, 300}, {100, 100}, 50);
    EXPECT_FALSE(stick.followFinger());

    Down(1, 125, 100);
    Step();
    EXPECT_TRUE(stick.pressed());
    EXPECT_FLOAT_EQ(stick.value().x, 0.5f);
    EXPECT_FLOAT_EQ(P(0).GetAxis("Horizontal"), 0.5f);
    EXPECT_EQ(stick.center(), (engine::Vec2{100, 100}));

    Move(1, 100, 400);  // far out of the area: still the stick's, clamped to full deflection
    Step();
    // The finger is 300 above the centre, six times the radius, so the value is cut to 1 and the
    // knob stops at 100 + 50 = 150.
    EXPECT_NEAR(stick.value().y, 1.0f, 1e-5);
    EXPECT_NEAR(P(0).GetAxis("Horizontal"), 0.0f, 1e-5);
    EXPECT_NEAR(stick.knob().y, 150.0f, 1e-3);

    Up(1, 100, 400);
    Step();
    EXPECT_FALSE(stick.pressed());
    EXPECT_EQ(stick.value(), engine::Vec2{});
}

TEST_F(TouchTest, JoystickFollowsTheFingerWhenTheSettingSaysSo) {
    // Stored before AddJoystick, so that the new stick starts out following.
    engine::Prefs::SetInt(TouchJoystick::kFollowSetting, 1);
    Install(kTwoCategories);
    TouchJoystick& stick = input_->touchControls().AddJoystick("StickX", "StickY", {0, 0, 400, 300}, {100, 100}, 50);
    ASSERT_TRUE(stick.followFinger());

    Down(1, 250, 200);
    Step();
    // The centre jumps to where the finger lands, so the touch itself gives no deflection. Moving
    // from 250 to 225 then gives -25 / 50 = -0.5.
    EXPECT_NEAR(stick.center().x, 250, 1e-3);
    EXPECT_NEAR(stick.center().y, 200, 1e-3);
    EXPECT_NEAR(P(0).GetAxis("Horizontal"), 0.0f, 1e-4);
    Move(1, 225, 200);
    Step();
    EXPECT_NEAR(P(0).GetAxis("Horizontal"), -0.5f, 1e-4);

    Up(1, 225, 200);
    Step();
    stick.ResetPosition();
    EXPECT_EQ(stick.center(), stick.homeCenter());

    engine::Prefs::SetInt(TouchJoystick::kFollowSetting, 0);
    // Lets a stick that already exists take over a changed setting.
    stick.ReadFollowSetting();
    EXPECT_FALSE(stick.followFinger());
}

TEST_F(TouchTest, MouseActsAsAFingerOnTheControlsOnly) {
    Install(kTwoCategories);
    input_->touchControls().AddButton("ButtonJump", {600, 50, 100, 100});

    // The click is 100 up from the bottom, sent to SDL as window y 600 - 100 = 500 and read back
    // below as 100.
    Click(true, 650, 100);
    Step();
    EXPECT_TRUE(P(0).GetButtonDown("Jump"));
    EXPECT_EQ(Input::touchCount(), 0) << "the mouse is no touch";
    EXPECT_TRUE(Input::GetMouseButtonDown(kMouseLeft));
    EXPECT_FLOAT_EQ(Input::mousePosition().y, 100);
    EXPECT_EQ(Input::lastInputKind(), ControllerType::Mouse);
    Click(false, 650, 100);
    Step();
    EXPECT_TRUE(P(0).GetButtonUp("Jump"));

    // With the switch off, a click on the button no longer presses it.
    input_->SetMouseActsAsFinger(false);
    Click(true, 650, 100);
    Step();
    EXPECT_FALSE(P(0).GetButton("Jump"));
}

TEST_F(TouchTest, MouseClicksMadeFromFingersAreNoSecondFinger) {
    Install(kTwoCategories);
    TouchButton& jump = input_->touchControls().AddButton("ButtonJump", {600, 50, 100, 100});
    // Fed straight to the system because the fixture's mouse helper cannot mark a click as made
    // from a touch. Such a click must not press the control, or one tap would count as two
    // fingers.
    InputEdge click;
    click.kind = InputEdge::Kind::MouseButton;
    click.index = kMouseLeft;
    click.down = true;
    click.fromTouch = true;
    click.x = 650;
    click.y = 100;
    input_->Feed(click);
    Step();
    EXPECT_TRUE(Input::GetMouseButtonDown(kMouseLeft)) << "a tap still clicks";
    EXPECT_FALSE(jump.pressed());
    EXPECT_NE(Input::lastInputKind(), ControllerType::Mouse);
}

TEST_F(TouchTest, AFingerAndTheMouseHoldTwoButtonsOfOneElement) {
    Install(kTwoCategories);
    input_->touchControls().AddButton("ButtonJump", {0, 0, 100, 100});
    input_->touchControls().AddButton("ButtonJump", {700, 0, 100, 100});
    Down(1, 50, 50);
    Click(true, 750, 50);
    Step();
    // Both buttons feed ButtonJump, and the finger's is let go while the mouse holds the other.
    // The element is released only when its last holder lets go.
    Up(1, 50, 50);
    Step();
    EXPECT_TRUE(P(0).GetButton("Jump")) << "the other button still holds the element";
    Click(false, 750, 50);
    Step();
    EXPECT_TRUE(P(0).GetButtonUp("Jump"));
}

}  // namespace
}  // namespace inputtest
