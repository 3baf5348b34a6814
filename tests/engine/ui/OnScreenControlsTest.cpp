// The on-screen button and joystick placed on a canvas: the input library's controls take their
// areas from the rects, follow them when they move, show a pressed look and go with the component.

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/input/Input.h"
#include "engine/input/InputEdge.h"
#include "engine/input/InputSystem.h"
#include "engine/input/TouchButton.h"
#include "engine/input/TouchControls.h"
#include "engine/input/TouchJoystick.h"
#include "engine/ui/OnScreenButton.h"
#include "engine/ui/OnScreenJoystick.h"

namespace uitest {
namespace {

using Kind = engine::input::InputEdge::Kind;

// Drives the on-screen button and joystick with a simulated finger and checks both the component
// and the input library's control behind it. SetUp starts the input, render and UI systems in that
// order and keeps pointers to the input system and the canvas. Finger() feeds touch edges straight
// into the input system, and the following Step() calls carry them to the control and on to the
// component's look. The screen is 200x200 with one canvas unit per pixel, so touch positions and
// rects share the same numbers.
class OnScreenControlsTest : public UIFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        input_ = &AddSystem<engine::input::InputSystem>(engine::input::InputSystem::Settings{});
        auto rs = std::make_unique<engine::render::RenderSystem>();
        // The pointer has to be taken before the move, which leaves rs empty and the engine as
        // owner.
        render_ = rs.get();
        engine::Engine::Get().AddSystem(std::move(rs));
        render_->ResizeOffScreen(200, 200);
        engine::Engine::Get().AddSystem(std::make_unique<engine::ui::UISystem>());
        canvas_ = &MakeCanvas();
        Step();
    }
    // The reference stays valid after the move, since only ownership changes hands and not the
    // object. T cannot be deduced from T::Settings, so callers must name it.
    template <class T>
    T& AddSystem(typename T::Settings s) {
        auto system = std::make_unique<T>(std::move(s));
        T& ref = *system;
        engine::Engine::Get().AddSystem(std::move(system));
        return ref;
    }
    // Each edge comes from device 0, so a test has one finger and lifts it before putting it down
    // elsewhere.
    void Finger(Kind kind, float x, float y) { input_->Feed({.kind = kind, .device = 0, .x = x, .y = y}); }
    engine::input::TouchControls& Controls() { return *engine::input::Input::touchControls(); }

    engine::input::InputSystem* input_ = nullptr;
    engine::ui::Canvas* canvas_ = nullptr;
};

TEST_F(OnScreenControlsTest, AButtonTakesItsAreaFromItsRectAndShowsWhenItIsHeld) {
    auto& img = MakeImage(canvas_->transform(), "Jump", 50, 50, 40, 20, Color::White());
    auto* pressedLook = MakeSprite(1, 1, {Color32{255, 0, 0, 255}});
    // The object stays inactive while the component is filled in, so that it first becomes active
    // with its element name, image and pressed sprite in place.
    img.gameObject().SetActive(false);
    auto& button = img.gameObject().AddComponent<engine::ui::OnScreenButton>();
    button.element = "ButtonJump";
    button.image.Reset(&img);
    button.pressedSprite.Reset(pressedLook);
    img.gameObject().SetActive(true);
    Step();
    ASSERT_NE(button.button(), nullptr);
    EXPECT_EQ(button.button()->rect(), (engine::Rect{50, 50, 40, 20}));

    Finger(Kind::TouchDown, 60, 60);
    Step(2);
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(img.overrideSprite(), pressedLook);
    Finger(Kind::TouchUp, 60, 60);
    Step(2);
    EXPECT_FALSE(button.pressed());
    EXPECT_EQ(img.overrideSprite(), nullptr);

    // The button now covers x 120 to 160 and y 120 to 140. The same touch at (60, 60) must miss,
    // and one at (130, 130) must hit.
    img.rectTransform().SetAnchoredPosition({120, 120});  // the layout moves it
    Step(2);
    Finger(Kind::TouchDown, 60, 60);
    Step(2);
    EXPECT_FALSE(button.pressed()) << "the old place is empty";
    Finger(Kind::TouchUp, 60, 60);
    Step(2);
    Finger(Kind::TouchDown, 130, 130);
    Step(2);
    EXPECT_TRUE(button.pressed());

    // No TouchUp was fed, so the button is hidden while still held. The control and the pressed
    // look must be gone at once, without a step in between.
    img.gameObject().SetActive(false);  // hidden: the control goes and lets the finger go
    EXPECT_EQ(button.button(), nullptr);
    EXPECT_TRUE(Controls().buttons().empty());
    EXPECT_EQ(img.overrideSprite(), nullptr);
}

TEST_F(OnScreenControlsTest, TheJoystickKnobFollowsTheFingerAndItsBaseFollowsInFollowMode) {
    auto& area = MakeBox(canvas_->transform(), "Joystick", 0, 0, 100, 100);
    auto& base = MakeRect(area, "Base", {0, 0}, {0, 0}, {0.5f, 0.5f}, {50, 50}, {40, 40});
    // The knob is anchored to the centre of its base, so it moves along when the base does.
    auto& knob = MakeRect(base, "Knob", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {16, 16});
    area.gameObject().SetActive(false);
    auto& stick = area.gameObject().AddComponent<engine::ui::OnScreenJoystick>();
    stick.background.Reset(&base);
    stick.knob.Reset(&knob);
    stick.radius = 20;
    area.gameObject().SetActive(true);
    Step();
    ASSERT_NE(stick.joystick(), nullptr);
    EXPECT_EQ(stick.joystick()->homeCenter(), (Vec2{50, 50}));
    EXPECT_FLOAT_EQ(stick.joystick()->radius(), 20);

    Finger(Kind::TouchDown, 60, 50);
    Step(2);
    // The finger is 10 to the right of the centre at 50, and 10 / 20 of the radius gives 0.5.
    EXPECT_NEAR(stick.joystick()->value().x, 0.5f, 1e-4);
    EXPECT_NEAR(knob.position().x, 60, 1e-3);
    EXPECT_NEAR(base.position().x, 50, 1e-3) << "fixed: the base stays home";
    // The finger is now 70 from the centre, but the knob stops at 50 + 20 = 70.
    Finger(Kind::TouchMove, 120, 50);
    Step(2);
    EXPECT_NEAR(knob.position().x, 70, 1e-3) << "at most the radius from the centre";
    Finger(Kind::TouchUp, 120, 50);
    Step(2);

    stick.SetFollowFinger(true);
    // In follow mode the base jumps to where the finger lands, away from its home at (50, 50).
    Finger(Kind::TouchDown, 20, 30);
    Step(2);
    EXPECT_NEAR(base.position().x, 20, 1e-3);
    EXPECT_NEAR(base.position().y, 30, 1e-3);
    Finger(Kind::TouchUp, 20, 30);
    Step(2);
    EXPECT_NEAR(base.position().x, 50, 1e-3) << "back home once the finger lifts";
    EXPECT_NEAR(knob.position().y, 50, 1e-3);

    area.gameObject().SetActive(false);
    EXPECT_TRUE(Controls().joysticks().empty());
}

}  // namespace
}  // namespace uitest
