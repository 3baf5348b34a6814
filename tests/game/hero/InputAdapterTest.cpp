// The hero's input adapter over the game's own controller maps, and the on-screen control sets.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Application.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/input/InputEdge.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Player.h"
#include "engine/ui/OnScreenJoystick.h"
#include "hero/input/PlayerCharacterInput.h"
#include "hero/input/TouchControlsController.h"

namespace {

using Game::Input::CharacterInputActions;
using Game::Input::PlayerCharacterInput;
using Game::Input::TouchControlsController;
using Kind = engine::input::InputEdge::Kind;

// Feeds raw key edges into an input system built from the shipped controller maps and reads the
// result back through the hero's adapter. A test queues edges, steps one frame so that they take
// effect, and then asks the adapter. The later tests reuse the same setup for the on-screen
// controls, where a controller switches objects on and off as a button set is chosen.
class InputAdapterTest : public enginetest::EngineFixture {
protected:
    // The order matters. The raw pointer is taken before ownership of the system moves to the
    // engine, and a frame runs before player 0 is looked up. All maps are then turned off and only
    // Gameplay turned on, so the keys are read through that set alone.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
        engine::input::InputSystem::Settings s;
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        auto system = std::make_unique<engine::input::InputSystem>(s);
        input_ = system.get();
        engine::Engine::Get().AddSystem(std::move(system));
        Step();
        player_ = engine::input::Input::GetPlayer(0);
        ASSERT_NE(player_, nullptr);
        player_->SetAllMapsEnabled(false);
        player_->SetMapsEnabled(true, "Gameplay");
        adapter_ = &engine::GameObject::Create("hero").AddComponent<PlayerCharacterInput>();
        adapter_->SetInputPlayer(player_);
    }
    // Stands in for a keyboard event. Two keys fed before one Step arrive in the same frame, which
    // the axis test uses to hold D and S together.
    void Key(SDL_Scancode key, bool down) { input_->Feed({.kind = Kind::Key, .index = key, .down = down}); }

    // Borrowed: the engine owns the system. The pointers are set anew in SetUp for each test.
    engine::input::InputSystem* input_ = nullptr;
    engine::input::Player* player_ = nullptr;
    PlayerCharacterInput* adapter_ = nullptr;
};

// Each key goes through four frames: pressed reads down and held, the next reads held only,
// released reads up only, and the last no longer reads up. Every case lets go of its key, so the
// next one starts with nothing held.
TEST_F(InputAdapterTest, EachActionReadsItsOwnKeyDownHeldAndUp) {
    struct Case {
        CharacterInputActions action;
        const char* name;
        SDL_Scancode key;
    };
    const Case cases[] = {
        {CharacterInputActions::Jump, "Jump", SDL_SCANCODE_SPACE},
        {CharacterInputActions::Attack, "Attack", SDL_SCANCODE_J},
        {CharacterInputActions::Action, "Action", SDL_SCANCODE_K},
        {CharacterInputActions::AttackThrow, "AttackThrow", SDL_SCANCODE_L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlayerCharacterInput::TranslateCharacterInputActionToInputAction(c.action), c.name);
        Key(c.key, true);
        Step();
        EXPECT_TRUE(adapter_->GetButtonDown(c.action));
        EXPECT_TRUE(adapter_->GetButton(c.action));
        EXPECT_FALSE(adapter_->GetButtonUp(c.action));
        // Checked while this key is the only one held, so two actions bound to the same key would
        // show up here.
        for (const Case& other : cases)
            if (other.action != c.action) {
                EXPECT_FALSE(adapter_->GetButton(other.action)) << other.name;
            }
        Step();
        EXPECT_FALSE(adapter_->GetButtonDown(c.action)) << "down only in the frame it went down";
        EXPECT_TRUE(adapter_->GetButton(c.action));
        Key(c.key, false);
        Step();
        EXPECT_TRUE(adapter_->GetButtonUp(c.action));
        EXPECT_FALSE(adapter_->GetButton(c.action));
        Step();
        EXPECT_FALSE(adapter_->GetButtonUp(c.action));
    }
}

TEST_F(InputAdapterTest, AValueOutsideTheFourActionsIsAnArgumentErrorNamingAction) {
    // The four actions are the valid values; 7 lies outside them and can only be made with a cast.
    const auto bad = static_cast<CharacterInputActions>(7);
    // The error must come with and without a player, although a valid action without a player just
    // reads as not pressed. The null needs its cast because both list elements must have one type.
    for (auto* adapterPlayer : {player_, static_cast<engine::input::Player*>(nullptr)}) {
        adapter_->SetInputPlayer(adapterPlayer);
        try {
            adapter_->GetButtonDown(bad);
            // Reached only if the call above returns normally, which would otherwise let the test
            // pass without any error thrown.
            FAIL() << "no error";
        } catch (const std::out_of_range& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find("'action'"), std::string::npos) << what;
            EXPECT_NE(what.find('7'), std::string::npos) << what;
        }
        EXPECT_THROW(adapter_->GetButton(bad), std::out_of_range);
        EXPECT_THROW(adapter_->GetButtonUp(bad), std::out_of_range);
    }
}

// With D and S held the axes read 1 and -1; adding A gives 1 - 1 = 0 in the very next frame.
TEST_F(InputAdapterTest, AxesAreSampledEachFrameAndKeptWithoutAPlayer) {
    Key(SDL_SCANCODE_D, true);
    Key(SDL_SCANCODE_S, true);
    Step();
    EXPECT_FLOAT_EQ(adapter_->HorizontalAxis(), 1);
    EXPECT_FLOAT_EQ(adapter_->VerticalAxis(), -1);
    Key(SDL_SCANCODE_A, true);
    Step();
    EXPECT_FLOAT_EQ(adapter_->HorizontalAxis(), 0) << "raw sum: A and D cancel, no smoothing";

    // Letting go of A leaves D held, which would sample as 1. The 0 read below therefore shows
    // that the axis was kept and not sampled again.
    adapter_->SetInputPlayer(nullptr);
    Key(SDL_SCANCODE_A, false);
    Key(SDL_SCANCODE_SPACE, true);
    Step();
    EXPECT_FLOAT_EQ(adapter_->HorizontalAxis(), 0);
    EXPECT_FLOAT_EQ(adapter_->VerticalAxis(), -1) << "the last sampled value stays";
    EXPECT_FALSE(adapter_->GetButton(CharacterInputActions::Jump)) << "no player: nothing is pressed";
    EXPECT_FALSE(adapter_->GetButtonDown(CharacterInputActions::Jump));
    adapter_->Vibrate(1, 0.1f);  // no player, then a player without pads: nothing happens
    adapter_->StopVibrations();
    adapter_->SetInputPlayer(player_);
    adapter_->Vibrate(1, 0.1f);
    adapter_->StopVibrations();
}

// The control sets: root, menu buttons, gameplay buttons and the joystick.
class TouchControlsTest : public InputAdapterTest {
protected:
    // The controller sits on the outer object and the switched root is its child, so hiding the
    // root does not deactivate the controller's own object. The three groups hang under the root
    // and disappear with it, whatever their own flags say.
    void Build() {
        auto& root = engine::GameObject::Create("TouchControls");
        root_ = &engine::GameObject::Create("Root");
        root_->transform().SetParent(&root.transform());
        menu_ = &engine::GameObject::Create("Menu");
        gameplay_ = &engine::GameObject::Create("Gameplay");
        joystick_ = &engine::GameObject::Create("Joystick");
        for (auto* go : {menu_, gameplay_, joystick_}) go->transform().SetParent(&root_->transform());
        auto& stick = joystick_->AddComponent<engine::ui::OnScreenJoystick>();
        root.SetActive(false);  // fields first, then wake, as content does
        // Added while its object is inactive, so that it wakes only at the activation below, when
        // its four references are already filled in.
        controller_ = &root.AddComponent<TouchControlsController>();
        enginetest::SetFields(*controller_, R"({"_root": "#root", "_buttonsMenu": "#menu",
            "_buttonsGameplay": "#gameplay", "_joystick": "#stick"})",
                              {{"root", root_}, {"menu", menu_}, {"gameplay", gameplay_}, {"stick", &stick}});
        root.SetActive(true);
    }
    // One digit per object from its own active flag, ignoring parents. That is why a group can
    // read 1 while the root above it reads 0.
    std::string Shown() const {
        std::string s;
        for (auto* go : {root_, menu_, gameplay_, joystick_}) s += go->activeSelf() ? '1' : '0';
        return s;
    }
    // Null until Build has run, so each test calls it first.
    engine::GameObject *root_ = nullptr, *menu_ = nullptr, *gameplay_ = nullptr, *joystick_ = nullptr;
    TouchControlsController* controller_ = nullptr;
};

// No set is chosen here: the digits are the state the controller is left in by waking alone.
TEST_F(TouchControlsTest, ShowsMenuWhenMadeAndSurvivesSceneLoads) {
    Build();
    EXPECT_EQ(Shown(), "1100");  // root, menu, gameplay, joystick
    EXPECT_EQ(controller_->gameObject().scene(), &engine::SceneManager::Get().DontDestroyOnLoadScene());
    EXPECT_EQ(TouchControlsController::Instance(), controller_);
}

// The rows run on one controller, and their order counts. None keeps the groups as the previous
// row left them, so 1011 becomes 0011; after Menu it would be 0100. The Menu row then proves that
// the root comes back on.
TEST_F(TouchControlsTest, EachSetShowsItsGroups) {
    Build();
    using Map = TouchControlsController::ButtonsMap;
    // Inside this test the name hides the fixture's frame step. None is needed, as the flags are
    // read straight after each call.
    struct Step {
        Map map;
        const char* shown;  // root, menu, gameplay, joystick
    };
    const Step steps[] = {
        {Map::Gameplay, "1011"},
        {Map::None, "0011"},  // only the root goes
        {Map::Menu, "1100"},
        {Map::ArcadeMachine, "1000"},
        {Map::Gameplay, "1011"},
    };
    for (const Step& s : steps) {
        controller_->ShowButtons(s.map);
        EXPECT_EQ(Shown(), s.shown) << "after " << static_cast<int>(s.map);
    }
}

}  // namespace
