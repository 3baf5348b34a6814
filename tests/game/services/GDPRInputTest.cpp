/*
 * Checks how a consent screen's buttons change look and focus as the player moves between touch,
 * mouse and keyboard. The fixture builds two buttons, the look definitions and an inactive
 * GDPRInput; a test enables that object, pushes raw SDL events, steps frames and then reads the
 * styled button and the event system's selection. ActiveInputHelper keeps the current input kind
 * in static state, so it is reset both before and after a test. The looks use distinct colours and
 * sprites, which lets an assertion tell which definition was applied.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "screens/input/ActiveInputHelper.h"
#include "services/gdpr/ColorSelectableDefinition.h"
#include "services/gdpr/GDPRInput.h"
#include "services/gdpr/SpriteSelectableDefinition.h"

namespace {

using Brightloom::GDPR::ColorSelectableDefinition;
using Brightloom::GDPR::GDPRInput;
using Brightloom::GDPR::SpriteSelectableDefinition;
using engine::Color;
using engine::GameObject;
using engine::ui::Selectable;

// Two buttons restyled per input kind: sprite looks for pads and keyboards, colour looks for the
// mouse and for touch.
class GDPRInputStyles : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::input::InputSystem::Settings s;
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(s));
        ActiveInputHelper::Reset();
        GameObject::Create("Input").AddComponent<ActiveInputHelper>();
        events = &GameObject::Create("EventSystem").AddComponent<engine::ui::EventSystem>();

        accept = &MakeButton("Accept");
        back = &MakeButton("Back");
        // All three definitions restyle accept. The back button gets no look of its own and serves
        // as the focus target handed to ToSelectOnEnable.
        auto& looks = GameObject::Create("Looks");
        auto& pad = looks.AddComponent<SpriteSelectableDefinition>();
        pad.Selectable = accept;
        pad.Normal = normal.get();
        pad.Highlighted = highlighted.get();
        pad.Pressed = pressed.get();
        pad.Color = Color{1, 0.5f, 0, 1};
        auto& mouse = looks.AddComponent<ColorSelectableDefinition>();
        mouse.Selectable = accept;
        mouse.Normal = Color{0, 0, 1, 1};
        mouse.Highlighted = Color{0, 1, 0, 1};
        mouse.Sprite = normal.get();
        // Normal is red and Highlighted is cyan here, so the tests can tell the first touch
        // styling, where the normal colour fills the other states, from the full one.
        auto& touch = looks.AddComponent<ColorSelectableDefinition>();
        touch.Selectable = accept;
        touch.Normal = Color{1, 0, 0, 1};
        touch.Highlighted = Color{0, 1, 1, 1};

        auto& go = GameObject::Create("Consent input");
        // The object is inactive while its fields are filled, so GDPRInput finds its focus target
        // and its three lists ready when a test enables it.
        go.SetActive(false);
        input = &go.AddComponent<GDPRInput>();
        input->ToSelectOnEnable = back;
        input->JoystickDefinitions = {&pad};
        input->MouseDefinitions = {&mouse};
        input->TouchDefinitions = {&touch};
    }
    void TearDown() override {
        ActiveInputHelper::Reset();
        EngineFixture::TearDown();
    }
    engine::ui::Button& MakeButton(const char* name) {
        auto& go = GameObject::Create(name);
        auto& image = go.AddComponent<engine::ui::Image>();
        auto& button = go.AddComponent<engine::ui::Button>();
        button.SetTargetGraphic(&image);
        return button;
    }
    static std::unique_ptr<engine::render::Sprite> MakeSprite() {
        return std::make_unique<engine::render::Sprite>(nullptr, engine::Rect{0, 0, 1, 1});
    }
    // Queues one SDL event. Mouse presses and key presses get their button or key fields; another
    // type would go out with everything but the type zeroed. SDL copies the event into its queue,
    // so the local may die on return.
    static void Push(Uint32 type, SDL_Scancode key = SDL_SCANCODE_UNKNOWN) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEBUTTONDOWN) {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
        } else if (type == SDL_KEYDOWN) {
            e.key.keysym.scancode = key;
            // Both codes are filled, as in a real key event: the scancode names the physical key,
            // the keycode what the current layout makes of it.
            e.key.keysym.sym = SDL_GetKeyFromScancode(key);
            e.key.state = SDL_PRESSED;
        }
        SDL_PushEvent(&e);
    }

    // The fixture owns the sprites and the definitions hold raw pointers to them. Members outlive
    // TearDown, so the pointers stay valid while the scene is taken down. The tests compare
    // sprites by address, so no texture is needed.
    std::unique_ptr<engine::render::Sprite> normal = MakeSprite(), highlighted = MakeSprite(), pressed = MakeSprite();
    engine::ui::EventSystem* events = nullptr;
    engine::ui::Button* accept = nullptr;
    engine::ui::Button* back = nullptr;
    GDPRInput* input = nullptr;
};

TEST_F(GDPRInputStyles, EachInputKindGetsItsOwnLooksAndSelection) {
    engine::LogCapture log;
    // Something is selected first, so the null selection checked below proves that enabling the
    // input cleared it.
    events->SetSelectedGameObject(&accept->gameObject());
    input->gameObject().SetActive(true);
    // The run starts as touch: every state normal, nothing selected, a restyle waiting.
    EXPECT_TRUE(log.Contains("GDPR Input: Touch"));
    EXPECT_EQ(accept->transition(), Selectable::Transition::ColorTint);
    // The highlighted colour equals the touch look's Normal, red, rather than its cyan
    // Highlighted: the full look waits for a real finger.
    EXPECT_EQ(accept->colors().highlightedColor, (Color{1, 0, 0, 1}));
    EXPECT_EQ(accept->image()->color(), (Color{1, 0, 0, 1}));
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_TRUE(input->touchRestylePending);

    Push(SDL_MOUSEBUTTONDOWN);
    Step(2);
    EXPECT_TRUE(log.Contains("GDPR Input Changed, from Touch to Mouse"));
    EXPECT_EQ(accept->colors().normalColor, (Color{0, 0, 1, 1}));
    EXPECT_EQ(accept->colors().highlightedColor, (Color{0, 1, 0, 1}));
    EXPECT_EQ(accept->image()->sprite(), normal.get());
    // Leaving touch for the mouse also drops the waiting touch restyle.
    EXPECT_FALSE(input->touchRestylePending);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

    // There is no list for keyboards: the keyboard takes its look from JoystickDefinitions, here
    // the sprite look of pad.
    Push(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    Step(2);
    EXPECT_TRUE(log.Contains("GDPR Input Changed, from Mouse to Keyboard"));
    EXPECT_EQ(accept->transition(), Selectable::Transition::SpriteSwap);
    EXPECT_EQ(accept->spriteState().highlightedSprite.get(), highlighted.get());
    EXPECT_EQ(accept->spriteState().pressedSprite.get(), pressed.get());
    EXPECT_EQ(accept->spriteState().selectedSprite.get(), nullptr) << "a state left empty stays empty";
    EXPECT_EQ(accept->image()->color(), (Color{1, 0.5f, 0, 1}));
    // Focus goes to back because ToSelectOnEnable names it; the earlier selection of accept is not
    // brought back.
    EXPECT_EQ(events->currentSelectedGameObject(), &back->gameObject()) << "pads and keys need a focus";
    EXPECT_EQ(input->Selected(), &back->gameObject());
}

TEST_F(GDPRInputStyles, TouchPlayersLoseTheSelectionEachFrameAndGetFullLooksAtTheirFirstTouch) {
    input->gameObject().SetActive(true);
    Step();
    // The selection is set from outside while the input kind is still touch, and one frame is
    // enough for GDPRInput to clear it again.
    events->SetSelectedGameObject(&accept->gameObject());
    Step();
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(accept->colors().highlightedColor, (Color{1, 0, 0, 1}));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 1;
    // SDL gives finger positions as fractions of the window, so 0.5 and 0.5 is its middle.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.5f;
    SDL_PushEvent(&finger);
    Step();
    EXPECT_FALSE(input->touchRestylePending);
    EXPECT_EQ(accept->colors().highlightedColor, (Color{0, 1, 1, 1})) << "the touch look with its own states";
}

}  // namespace
