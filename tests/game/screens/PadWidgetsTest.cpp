/*
 * Drives the pad and touch widgets with simulated keys, selection changes and direct calls, and
 * checks their effect on ordinary engine controls. Each test builds its controls on rects from the
 * fixture, attaches the widget and steps frames where the effect comes with the per-frame update;
 * the clicker widgets act at once and need no step. Selection goes through the fixture's events
 * object. A step is 0.02 s, so repeat times are checked by counting frames. The platform is shared
 * static state, so the test that changes it puts it back.
 */
#include <gtest/gtest.h>

#include <string>

#include "NavigationFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Objects.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "screens/pad_widgets/ButtonClicker.h"
#include "screens/pad_widgets/EnabledOnPlatform.h"
#include "screens/pad_widgets/FollowImageColor.h"
#include "screens/pad_widgets/JoystickButtons.h"
#include "screens/pad_widgets/JoystickSlider.h"
#include "screens/pad_widgets/JoystickToggle.h"
#include "screens/pad_widgets/PlatformUINavigation.h"
#include "screens/pad_widgets/ScrollbarClicker.h"
#include "screens/pad_widgets/SetButtonColors.h"

namespace navigationtest {
namespace {

using engine::Color;

// Each channel may differ by less than 1e-4, which leaves room for the rounding of a colour that
// was reached by fading.
bool Near(Color a, Color b) {
    auto close = [](float x, float y) { return x - y < 1e-4f && y - x < 1e-4f; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

class PadWidgetsTest : public NavigationFixture {
protected:
    // The image is made the target graphic because the tests read a button's look from that
    // graphic's tint.
    engine::ui::Button& MakeButton(const std::string& name) {
        auto& go = Rect(name).gameObject();
        auto& image = go.AddComponent<engine::ui::Image>();
        auto& button = go.AddComponent<engine::ui::Button>();
        button.SetTargetGraphic(&image);
        return button;
    }
    // The extra step after the release lets the widgets see a frame with the key up, so the next
    // Hold counts as a new press. The call takes frames + 1 steps in all.
    void Hold(SDL_Scancode key, int frames) {
        Key(key, true);
        Step(frames);
        Key(key, false);
        Step();
    }
};

TEST_F(PadWidgetsTest, LookTableControllerAndTouch) {
    const Color grey{0.6f, 0.6f, 0.6f, 1}, white{1, 1, 1, 1};
    struct Row {
        const char* look;
        bool returnToSelected;
        Color idle, hovered, selected;
    };
    // Under the controller look only the selected button is white, and hovering changes nothing.
    // The touch look treats all three alike: white when it returns to the selected colours, grey
    // when it does not.
    const Row rows[] = {{"controller", true, grey, grey, white},
                        {"touch", true, white, white, white},
                        {"touch", false, grey, grey, grey}};
    for (const Row& r : rows) {
        auto& idle = MakeButton("Idle");
        auto& hovered = MakeButton("Hovered");
        auto& selected = MakeButton("Selected");
        auto& label = Rect("Label").gameObject().AddComponent<engine::ui::Image>();
        auto& colors = Rect("Looks").gameObject().AddComponent<SetButtonColors>();
        colors.ReturnToSelectedColors = r.returnToSelected;
        colors.Buttons = {&idle, &hovered, &selected, &idle};  // listed twice: restyled once
        colors.Images = {&label};
        if (std::string(r.look) == "controller") colors.SwitchColorsToHighlight();
        else colors.SwitchColorsToNormal();
        engine::ui::PointerEventData pointer;
        // The hover is delivered by a direct call, so it does not depend on where a pointer is.
        hovered.OnPointerEnter(pointer);
        events->SetSelectedGameObject(&selected.gameObject());
        Step(10);  // past the fade
        EXPECT_TRUE(Near(idle.targetGraphic()->tint(), r.idle)) << r.look << " " << r.returnToSelected;
        EXPECT_TRUE(Near(hovered.targetGraphic()->tint(), r.hovered)) << r.look << " " << r.returnToSelected;
        EXPECT_TRUE(Near(selected.targetGraphic()->tint(), r.selected)) << r.look << " " << r.returnToSelected;
        // A plain image cannot be selected, so the controller look simply makes it white, though
        // the idle button is grey; under touch it matches the idle button. It is read from
        // color(), not from the tint.
        EXPECT_EQ(label.color(), std::string(r.look) == "controller" ? white : r.idle);
        // Deselected before its object is destroyed, so the next row also starts with nothing
        // selected.
        events->SetSelectedGameObject(nullptr);
        // Destroyed at once and not at the end of a frame, so that the next row can build controls
        // of the same names without these beside them.
        for (auto* b : {&idle, &hovered, &selected}) engine::DestroyImmediate(&b->gameObject());
        engine::DestroyImmediate(&label.gameObject());
        engine::DestroyImmediate(&colors.gameObject());
    }
}

// The same looks done by swapping sprites in place of colours, with the plain marker image
// following the look as a whole.
TEST_F(PadWidgetsTest, SpriteSwapLooksShowTheHighlightOnlyOnTheSelectedControl) {
    auto sprite = [] {
        return engine::render::Sprite::Create(std::make_shared<engine::render::Texture>(engine::render::PixelImage(1, 1)));
    };
    // Both sprites are single pixels; the test tells them apart by address alone.
    auto highlight = sprite(), deselected = sprite();
    auto& idle = MakeButton("Idle");
    auto& selected = MakeButton("Selected");
    auto& marker = Rect("Marker").gameObject().AddComponent<engine::ui::Image>();
    auto& looks = Rect("Looks").gameObject().AddComponent<SetButtonColors>();
    looks.ButtonsTransitionType = SetButtonColors::TransitionType::SpriteSwap;
    looks.HighlightSprite = highlight.get();
    looks.DeselectedSprite = deselected.get();
    looks.Buttons = {&idle, &selected};
    looks.Images = {&marker};
    // Reads the sprite in effect on the button's image, which is where a swap shows up; the marker
    // is checked by its own sprite.
    auto shown = [](engine::ui::Button& b) { return b.image()->activeSprite(); };

    looks.SwitchColorsToHighlight();
    events->SetSelectedGameObject(&selected.gameObject());
    Step();
    EXPECT_EQ(shown(idle), deselected.get());
    EXPECT_EQ(shown(selected), highlight.get());
    EXPECT_EQ(marker.sprite(), highlight.get());

    // Set before the switch, so that the touch look is applied with the new value.
    looks.ReturnToSelectedColors = false;
    looks.SwitchColorsToNormal();
    Step();
    EXPECT_EQ(shown(idle), deselected.get());
    EXPECT_EQ(shown(selected), deselected.get()) << "the touch look without return shows every control deselected";
    EXPECT_EQ(marker.sprite(), deselected.get());
}

TEST_F(PadWidgetsTest, SliderHeldAtItsMaximumStaysAndStepsOncePerCooldownWhilePaused) {
    auto& slider = Rect("Slider").gameObject().AddComponent<engine::ui::Slider>();
    slider.SetWholeNumbers(true);
    slider.SetRange(0, 100);
    auto& pad = slider.gameObject().AddComponent<JoystickSlider>();
    pad.Slider = &slider;
    Step();
    // With scaled time standing still, any repeat below must be counted in real time.
    engine::Time::SetTimeScale(0);
    // W holds "UIVertical" at 1: one step at once, then one per 0.2 s of real time.
    Hold(SDL_SCANCODE_W, 50);  // 1 s of real time at 0.02 s a frame
    EXPECT_EQ(slider.value(), 5);
    Hold(SDL_SCANCODE_S, 1);
    EXPECT_EQ(slider.value(), 4);

    slider.SetValue(99);
    Step(20);
    // 0.6 s is time for three steps. The first goes from 99 to 100 and the others must leave it
    // there, neither passing the maximum nor wrapping round.
    Hold(SDL_SCANCODE_W, 30);
    EXPECT_EQ(slider.value(), 100) << "at the maximum it stays";
}

TEST_F(PadWidgetsTest, JoystickButtonsIgnoreTheStickInAButtonFrame) {
    auto& buttons = Rect("Pad").gameObject().AddComponent<JoystickButtons>();
    // Each event adds its own letter, so one string shows which events came, how often and in what
    // order.
    std::string log;
    buttons.OnBack.AddListener(this, [&] { log += "B"; });
    buttons.OnLeftButton.AddListener(this, [&] { log += "L"; });
    buttons.OnRightButton.AddListener(this, [&] { log += "R"; });
    buttons.OnUIUp.AddListener(this, [&] { log += "u"; });
    buttons.OnUIDown.AddListener(this, [&] { log += "d"; });
    Step();
    // The stick direction and the button go down in the same frame, which is the clash being
    // tested.
    Key(SDL_SCANCODE_W, true);
    Key(SDL_SCANCODE_ESCAPE, true);
    Step();
    EXPECT_EQ(log, "B") << "the stick waits for a frame without a button";
    Step();
    EXPECT_EQ(log, "Bu");
    // The repeat is due 10 frames after the first "u". The checks sit at 9 and 11 frames, clear of
    // the exact boundary where rounding could decide.
    Step(9);  // 0.18 s
    EXPECT_EQ(log, "Bu");
    Step(2);
    EXPECT_EQ(log, "Buu") << "held, it repeats every 0.2 s";
    Key(SDL_SCANCODE_W, false);
    Key(SDL_SCANCODE_ESCAPE, false);
    // The same clash again with Q and S: "L" comes first and "d" once Q is up. That is only a few
    // frames after the last "u", so the 0.2 s wait does not hold back the new direction.
    Key(SDL_SCANCODE_Q, true);
    Key(SDL_SCANCODE_S, true);
    Step();
    Key(SDL_SCANCODE_Q, false);
    Step();
    Key(SDL_SCANCODE_S, false);
    Step();
    EXPECT_EQ(log, "BuuLd");
}

TEST_F(PadWidgetsTest, ToggleRaisesItsEventOncePerSelection) {
    auto& toggleObject = Rect("Music").gameObject();
    auto& toggle = toggleObject.AddComponent<engine::ui::Toggle>();
    auto& other = MakeButton("Other");
    auto& pictures = toggleObject.AddComponent<JoystickToggle>();
    pictures.Toggle = &toggle;
    int raised = 0;
    pictures.EventOnSelected.AddListener(this, [&] { ++raised; });
    // The event is counted under the controller look, so it is switched on before the first
    // selection.
    pictures.UseControllerImages();
    events->SetSelectedGameObject(&toggleObject);
    Step(5);
    EXPECT_EQ(raised, 1) << "once while it stays selected";
    events->SetSelectedGameObject(&other.gameObject());
    Step();
    events->SetSelectedGameObject(&toggleObject);
    Step(3);
    EXPECT_EQ(raised, 2) << "again after leaving and coming back";
    // The toggle stays selected throughout; changing to the touch look and back is enough to raise
    // the event again.
    pictures.UseTouchImages();
    Step();
    pictures.UseControllerImages();
    Step();
    EXPECT_EQ(raised, 3) << "the touch look resets the guard";
}

TEST_F(PadWidgetsTest, ScrollbarStepsStayWithinZeroAndOne) {
    auto& bar = Rect("Bar").gameObject().AddComponent<engine::ui::Scrollbar>();
    auto& clicker = bar.gameObject().AddComponent<ScrollbarClicker>();
    // Called by hand because the component is added in code and not loaded from a scene; this is
    // the step that fills the empty field.
    clicker.OnAfterDeserialize();
    ASSERT_EQ(clicker.Scrollbar.get(), &bar) << "left empty, it takes the scroll bar beside it";
    // Closer to the end than one step, so an unlimited step would go below 0. The 0.95 below does
    // the same at the upper end.
    bar.SetValue(0.05f);
    clicker.GoDown();
    EXPECT_EQ(bar.value(), 0);
    bar.SetValue(0.95f);
    clicker.GoUp();
    EXPECT_EQ(bar.value(), 1);
}

TEST_F(PadWidgetsTest, ButtonClickerClicksOnlyAClickableButton) {
    // One click is made in each of three states, and only the first may count: clickable, not
    // interactable, and disabled.
    auto& button = MakeButton("Play");
    auto& clicker = button.gameObject().AddComponent<ButtonClicker>();
    clicker.OnAfterDeserialize();
    int clicks = 0;
    button.onClick.AddListener(this, [&] { ++clicks; });
    clicker.Click();
    button.SetInteractable(false);
    clicker.Click();
    // Made interactable again so that the last click is refused for the disabled component alone.
    button.SetInteractable(true);
    button.SetEnabled(false);
    clicker.Click();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PadWidgetsTest, FollowImageColorCopiesTheDrawnColourWithTheTint) {
    auto& source = Rect("Button").gameObject().AddComponent<engine::ui::Image>();
    auto& label = Rect("Label").gameObject().AddComponent<engine::ui::Image>();
    auto& follow = source.gameObject().AddComponent<FollowImageColor>();
    follow.ColorSource = &source;
    follow.ColorTargetImages = {&label};
    source.SetColor({0.5f, 1, 1, 1});
    source.SetTint({1, 0.6f, 0.6f, 1});
    Step();
    // Colour and tint are multiplied channel by channel: 0.5 x 1, 1 x 0.6, 1 x 0.6 and 1 x 1.
    EXPECT_EQ(label.color(), (Color{0.5f, 0.6f, 0.6f, 1}));
}

TEST_F(PadWidgetsTest, PlatformListsPickVisibilityAndNavigation) {
    // Restored on the last line. The checks between are EXPECTs, which do not leave the test
    // early, so the restore is reached.
    const engine::RuntimePlatform before = engine::Application::platform();
    struct Row {
        engine::RuntimePlatform platform;
        bool defaultListShows;
    };
    // The component's platform list is left as it comes: the note shows on the two editor
    // platforms and is hidden on the two players.
    for (const Row& r : {Row{engine::RuntimePlatform::LinuxPlayer, false}, Row{engine::RuntimePlatform::WindowsPlayer, false},
                         Row{engine::RuntimePlatform::LinuxEditor, true}, Row{engine::RuntimePlatform::OSXEditor, true}}) {
        engine::Application::SetPlatform(r.platform);
        auto& holder = Rect("Holder").gameObject();
        // Inactive while the component gets its list, so that activation finds ToEnable filled.
        holder.SetActive(false);
        auto& note = Rect("DeveloperNote").gameObject();
        auto& onPlatform = holder.AddComponent<EnabledOnPlatform>();
        onPlatform.ToEnable = {&note};
        holder.SetActive(true);
        EXPECT_EQ(note.activeSelf(), r.defaultListShows) << engine::Application::PlatformName(r.platform);
        engine::DestroyImmediate(&holder);
        engine::DestroyImmediate(&note);
    }
    // The loop last set the OSX editor, so this also shows that HostPlatform does not follow
    // SetPlatform.
    EXPECT_EQ(engine::Application::HostPlatform(), engine::RuntimePlatform::LinuxPlayer) << "the built game";

    engine::Application::SetPlatform(engine::RuntimePlatform::LinuxPlayer);
    auto& a = MakeButton("A");
    auto& b = MakeButton("B");
    auto& c = MakeButton("C");
    auto& nav = a.gameObject().AddComponent<PlatformUINavigation>();
    // Navigation is applied on enabling, so the component is switched off while its groups are
    // filled in, and again below while the platform changes.
    nav.SetEnabled(false);
    nav.Selectable = &a;
    // The fourth argument is the control reached by moving down, as the selectOnDown checks show.
    nav.Default = SelectableGroup(nullptr, nullptr, nullptr, &b);
    // An entry under the platform's name wins over Default; Android has no entry below and so
    // falls back to b.
    nav.PlatformNavigation["LinuxPlayer"] = SelectableGroup(nullptr, nullptr, nullptr, &c);
    nav.SetEnabled(true);
    EXPECT_EQ(a.navigation().selectOnDown.get(), &c);
    nav.SetEnabled(false);
    engine::Application::SetPlatform(engine::RuntimePlatform::Android);
    nav.SetEnabled(true);
    EXPECT_EQ(a.navigation().selectOnDown.get(), &b);
    engine::Application::SetPlatform(before);
}

}  // namespace
}  // namespace navigationtest
