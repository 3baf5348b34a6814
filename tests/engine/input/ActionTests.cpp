// Players' actions from the keyboard: edges across frames, axes, categories, two players on one
// keyboard, raw keys, and the game's own maps in content/input.

#include <gmock/gmock.h>

#include "InputFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace inputtest {
namespace {

// One frame of a case: the key events sent before it, in order, and what Jump must then report.
struct KeyStep {
    std::vector<std::pair<SDL_Scancode, bool>> keys;  // pushed before the frame
    bool down, held, up;
};

struct EdgeCase {
    const char* name;
    std::vector<KeyStep> steps;
};

class ButtonEdges : public InputFixture, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(ButtonEdges, FollowTheKeysFrameByFrame) {
    Install(kTwoCategories);
    const auto& steps = GetParam().steps;
    for (size_t i = 0; i < steps.size(); ++i) {
        // Events go in before the frame runs, so a press and its release can fall in the same
        // frame.
        for (auto [key, down] : steps[i].keys) Key(key, down);
        Step();
        EXPECT_EQ(P(0).GetButtonDown("Jump"), steps[i].down) << "frame " << i;
        EXPECT_EQ(P(0).GetButton("Jump"), steps[i].held) << "frame " << i;
        EXPECT_EQ(P(0).GetButtonUp("Jump"), steps[i].up) << "frame " << i;
    }
}

constexpr auto Space = SDL_SCANCODE_SPACE;
constexpr auto W = SDL_SCANCODE_W;

// Edges belong to the action, not to its keys. A tap inside one frame reports down and up together
// while held stays false. In the last case W and Space both drive Jump: pressing Space in frame 1
// gives no second down, letting go of W in frame 2 gives no up, and the up comes in frame 3, when
// the last key is released.
INSTANTIATE_TEST_SUITE_P(
    Keyboard, ButtonEdges,
    ::testing::Values(
        EdgeCase{"PressHoldRelease",
                 {{{{Space, true}}, true, true, false}, {{}, false, true, false}, {{{Space, false}}, false, false, true},
                  {{}, false, false, false}}},
        EdgeCase{"TapWithinOneFrame", {{{{Space, true}, {Space, false}}, true, false, true}, {{}, false, false, false}}},
        EdgeCase{"KeyRepeatIsNoEdge", {{{{Space, true}}, true, true, false}, {{{Space, true}}, false, true, false}}},
        EdgeCase{"SecondKeyOfTheSameActionWhileHeld",
                 {{{{W, true}}, true, true, false},
                  {{{Space, true}}, false, true, false},
                  {{{W, false}}, false, true, false},
                  {{{Space, false}}, false, false, true}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A pulls the axis to -1 and D to +1, and the two are summed: -1, then -1 + 1 = 0, then +1 when A
// is let go with D still down.
TEST_F(InputFixture, AxisFromKeysAddsUpAndOppositeKeysCancel) {
    Install(kTwoCategories);
    Key(SDL_SCANCODE_A, true);
    Step();
    EXPECT_FLOAT_EQ(P(0).GetAxis("Horizontal"), -1.0f);
    Key(SDL_SCANCODE_D, true);
    Step();
    EXPECT_FLOAT_EQ(P(0).GetAxis("Horizontal"), 0.0f);
    Key(SDL_SCANCODE_A, false);
    Step();
    EXPECT_FLOAT_EQ(P(0).GetAxis("Horizontal"), 1.0f);
}

// Space is Jump in category A and Fire in category B, so one key held down shows how both actions
// react to the switch.
TEST_F(InputFixture, CategoriesSwitchActionsOnAndOff) {
    Install(kTwoCategories);
    Player& p = P(0);
    EXPECT_TRUE(p.IsAnyMapEnabled("A"));
    EXPECT_FALSE(p.IsAnyMapEnabled("B"));

    // Held across the switch: the newly enabled map must not report a press it never saw.
    Key(Space, true);
    Step();
    EXPECT_TRUE(p.GetButtonDown("Jump"));
    // Everything goes off first, then B on; the other way round would switch B off again.
    p.SetAllMapsEnabled(false);
    p.SetMapsEnabled(true, "B");
    Step();
    // The map of Jump is off, so the action ends with an up although the key never moved. Fire
    // counts as held at once, but without a down.
    EXPECT_FALSE(p.GetButton("Jump"));
    EXPECT_TRUE(p.GetButtonUp("Jump"));
    EXPECT_TRUE(p.GetButton("Fire"));
    EXPECT_FALSE(p.GetButtonDown("Fire"));

    // Fire gets its first down once the key is released and pressed anew.
    Key(Space, false);
    Step();
    Key(Space, true);
    Step();
    EXPECT_TRUE(p.GetButtonDown("Fire"));
    EXPECT_FALSE(p.GetButtonDown("Jump"));
    EXPECT_FALSE(p.IsAnyMapEnabled("A"));

    // Space is still down here, which the any-button check relies on.
    p.SetAllMapsEnabled(false);
    Step();
    EXPECT_FALSE(p.GetButton("Fire"));
    EXPECT_TRUE(p.GetAnyButton()) << "any-button reads the devices, whatever the maps";
}

TEST_F(InputFixture, TwoPlayersShareTheKeyboardWithTheirOwnLayouts) {
    Install(kTwoCategories);
    ASSERT_TRUE(P(0).hasKeyboard());
    ASSERT_TRUE(P(1).hasKeyboard());
    // Player 1 answers to its keys below even though isPlaying is false for it.
    EXPECT_TRUE(P(0).isPlaying());
    EXPECT_FALSE(P(1).isPlaying());

    Key(SDL_SCANCODE_UP, true);
    Key(SDL_SCANCODE_LEFT, true);
    Step();
    EXPECT_TRUE(P(1).GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(P(1).GetAxis("Horizontal"), -1.0f);
    EXPECT_FALSE(P(0).GetButton("Jump"));
    EXPECT_FLOAT_EQ(P(0).GetAxis("Horizontal"), 0.0f);

    // The up arrow is still held from the frame before, so player 1 keeps Jump without a new down
    // while player 0 gets one of its own.
    Key(Space, true);
    Step();
    EXPECT_TRUE(P(0).GetButtonDown("Jump"));
    EXPECT_FALSE(P(1).GetButtonDown("Jump"));
    EXPECT_TRUE(P(1).GetButton("Jump"));
}

TEST_F(InputFixture, RawKeysHaveEdgesOfTheirOwn) {
    Install(kTwoCategories);
    Key(SDL_SCANCODE_B, true);
    Step();
    EXPECT_TRUE(Input::GetKeyDown(SDL_SCANCODE_B));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_B));
    EXPECT_TRUE(Input::anyKeyDown());
    // No event is sent before this frame, so the key stays held and its down is gone.
    Step();
    EXPECT_FALSE(Input::GetKeyDown(SDL_SCANCODE_B));
    EXPECT_TRUE(Input::GetKey(SDL_SCANCODE_B));
    Key(SDL_SCANCODE_B, false);
    Step();
    EXPECT_TRUE(Input::GetKeyUp(SDL_SCANCODE_B));
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::lastInputKind(), ControllerType::Keyboard);
}

TEST_F(InputFixture, UnknownActionReadsAsNothingAndIsLoggedOnce) {
    Install(kTwoCategories);
    engine::LogCapture log;
    Key(Space, true);
    Step();
    // The misspelt name is read three times, by two button calls and an axis call, and they must
    // share one log entry; code that asks in each frame would otherwise flood the log.
    EXPECT_FALSE(P(0).GetButton("Jumpp"));
    EXPECT_FALSE(P(0).GetButtonDown("Jumpp"));
    EXPECT_EQ(P(0).GetAxis("Jumpp"), 0.0f);
    EXPECT_EQ(log.Count("no action \"Jumpp\""), 1u);
}

TEST_F(InputFixture, NoSystemMeansNothingPressed) {
    // Install is not called in this test, so the static calls have no system behind them and must
    // give neutral answers, with a null player.
    EXPECT_FALSE(Input::isReady());
    EXPECT_EQ(Input::GetPlayer(0), nullptr);
    EXPECT_FALSE(Input::GetKey(SDL_SCANCODE_A));
    EXPECT_EQ(Input::touchCount(), 0);
}

// The game's maps

TEST_F(InputFixture, ContentMapsLoadCleanlyAndCoverEveryCategory) {
    // Capture starts before the maps load, or errors from loading would be missed.
    engine::LogCapture log;
    InstallContent();
    for (auto& e : log.Entries()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.message;

    for (const char* action : {"Jump", "Attack", "Action", "AttackThrow", "Pause", "Skip", "UICancel", "Accept", "Cancel",
                               "Left", "Right", "Up", "Down", "LeftButton", "RightButton", "Hit_Left", "Hit_Right", "Exit"})
        EXPECT_GE(input_->config().ActionId(action), 0) << action;
    for (const char* axis : {"Horizontal", "Vertical", "UIHorizontal", "UIVertical"}) {
        int id = input_->config().ActionId(axis);
        // The id serves as an index into the actions on the next line, so a negative one, meaning
        // not found, has to stop the test here.
        ASSERT_GE(id, 0) << axis;
        EXPECT_EQ(input_->config().actions[id].type, ActionType::Axis) << axis;
    }
    for (int player : {0, 1})
        for (const char* category : {"Intro", "Menu", "Gameplay", "Arcade_Woodhew"})
            for (ControllerType kind : {ControllerType::Keyboard, ControllerType::Joystick}) {
                // Two players, four categories and two kinds of controller make 16 combinations,
                // and each needs a map with at least one binding; an empty map does not count.
                const auto& maps = P(player).maps();
                bool found = std::any_of(maps.begin(), maps.end(), [&](const ControllerMap& m) {
                    return m.category() == category && m.controllerType() == kind && !m.definition->bindings.empty();
                });
                EXPECT_TRUE(found) << "player " << player << ", " << category << ", " << ControllerTypeName(kind);
            }
    EXPECT_TRUE(P(0).IsAnyMapEnabled("Menu"));
    EXPECT_FALSE(P(0).IsAnyMapEnabled("Gameplay"));
}

TEST_F(InputFixture, ContentGameplayKeysForBothPlayers) {
    InstallContent();
    // Gameplay is off after loading, as the test above shows, so it is switched on by hand for
    // both players.
    for (Player* p : input_->players()) {
        p->SetAllMapsEnabled(false);
        p->SetMapsEnabled(true, "Gameplay");
    }
    // Space and D belong to player 0, right Ctrl and the left arrow to player 1. The four go down
    // in the same frame and must not disturb each other.
    Key(SDL_SCANCODE_SPACE, true);
    Key(SDL_SCANCODE_RCTRL, true);
    Key(SDL_SCANCODE_D, true);
    Key(SDL_SCANCODE_LEFT, true);
    Step();
    EXPECT_TRUE(P(0).GetButtonDown("Jump"));
    EXPECT_TRUE(P(1).GetButtonDown("Jump"));
    EXPECT_FLOAT_EQ(P(0).GetAxis("Horizontal"), 1.0f);
    EXPECT_FLOAT_EQ(P(1).GetAxis("Horizontal"), -1.0f);
    EXPECT_FALSE(P(0).GetButton("Accept")) << "menu maps are off";
}

// Problems in map files

struct BadMaps {
    const char* json;
    const char* message;
};

class MapProblems : public ::testing::TestWithParam<BadMaps> {};

TEST_P(MapProblems, AreReportedWithFileAndPath) {
    InputConfig config;
    std::vector<std::string> problems;
    config.AddText(GetParam().json, "maps.json", &problems);
    // Exactly one entry is expected, so a single fault must not set off follow-up reports.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_THAT(problems[0], ::testing::HasSubstr(GetParam().message));
    EXPECT_THAT(problems[0], ::testing::StartsWith("maps.json: "));
}

// Paths count list entries from 0, so /actions/1/name is the second Jump, the one that repeats the
// name. Text that does not parse has no path to give, and the last case expects a line number
// instead.
INSTANTIATE_TEST_SUITE_P(
    Config, MapProblems,
    ::testing::Values(
        BadMaps{R"({"actions": [{"name": "Jump"}], "maps": [{"category": "A", "controller": "Keyboard",
                   "bindings": [{"action": "Jump", "element": "Spcae"}]}]})",
                "/maps/0/bindings/0/element: no element \"Spcae\" on a Keyboard controller"},
        BadMaps{R"({"maps": [{"category": "A", "controller": "Keyboard", "bindings": [{"action": "Run", "element": "A"}]}]})",
                "/maps/0/bindings/0/action: unknown action \"Run\""},
        BadMaps{R"({"maps": [{"category": "A", "controller": "Wheel", "bindings": []}]})",
                "/maps/0/controller: unknown controller kind \"Wheel\""},
        BadMaps{R"({"actions": [{"name": "Jump"}, {"name": "Jump"}]})", "/actions/1/name: action \"Jump\" is defined twice"},
        BadMaps{R"({"actions": [{"name": "X", "type": "Trigger"}]})", "/actions/0/type"},
        BadMaps{R"({"players": [{"id": 99}]})", "/players/0/id"},
        BadMaps{R"({"actions": [{"name": "J"}], "maps": [{"category": "A", "controller": "Keyboard",
                   "bindings": [{"action": "J", "element": "A", "sign": 0}]}]})",
                "/maps/0/bindings/0/sign"},
        BadMaps{R"({"maps": 3})", "/maps: expected a list"},
        BadMaps{R"({"actions": [}")", "maps.json: line 1"}));

TEST(InputConfigTest, AFaultyBindingLeavesTheRestOfTheMap) {
    InputConfig config;
    std::vector<std::string> problems;
    config.AddText(R"({"actions": [{"name": "Jump"}], "maps": [{"category": "A", "controller": "Joystick",
        "bindings": [{"action": "Jump", "element": "nope"}, {"action": "Jump", "element": "a"}]}]})",
                   "maps.json", &problems);
    // The entry with the unknown element is dropped, not kept as a gap, so the valid one ends up
    // at index 0.
    ASSERT_EQ(config.maps.size(), 1u);
    ASSERT_EQ(config.maps[0].bindings.size(), 1u);
    EXPECT_EQ(config.maps[0].bindings[0].element, SDL_CONTROLLER_BUTTON_A);
    EXPECT_EQ(problems.size(), 1u);
}

}  // namespace
}  // namespace inputtest
