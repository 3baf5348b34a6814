// The players' input devices: which input player is which, map categories for every player, pads
// connecting in a menu and in play, the second player joining and leaving, the debug overlay.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "InputPlayersFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/Player.h"
#include "engine/ui/UIOverlay.h"

namespace inputplayerstest {
namespace {

// Enabled probes these names in this order, and the ElementsAre checks compare in order. A result
// of one name therefore also proves that the other three categories are off; a category missing
// from this list would go unnoticed.
const std::vector<std::string> kCategories = {"Intro", "Menu", "Gameplay", "Arcade_Woodhew"};

// Runs the manager on top of an installed input system. The last test of the file uses the base
// fixture directly and leaves the input out, so whatever needs players belongs here and not there.
class InputPlayersManagerTest : public InputPlayersFixture {
protected:
    void SetUp() override {
        InputPlayersFixture::SetUp();
        // Input goes in before the manager is made. With no input installed the manager answers
        // null for both players, as the last test shows, and nearly every check here dereferences
        // one of them.
        InstallInput();
        MakeManager();
    }
    void TearDown() override {
        engine::ui::UIOverlay::EndFrame();  // no UI system here to clear what the overlay asked for
        InputPlayersFixture::TearDown();
    }
    // The categories that have any map enabled for the player.
    static std::vector<std::string> Enabled(const engine::input::Player& player) {
        // A category counts as soon as a single map of it is enabled, so an empty result means the
        // player has no working map among the listed categories.
        std::vector<std::string> out;
        for (const std::string& c : kCategories)
            if (player.IsAnyMapEnabled(c)) out.push_back(c);
        return out;
    }
};

// Before the first switch the manager reports no map name at all rather than an empty one, and
// asking for the second player to start fails while no join button is down.
TEST_F(InputPlayersManagerTest, TakesInputPlayersZeroAndOne) {
    ASSERT_NE(manager->MainPlayer(), nullptr);
    EXPECT_EQ(manager->MainPlayer(), input->GetPlayer(0));
    EXPECT_EQ(manager->SecondPlayer(), input->GetPlayer(1));
    EXPECT_FALSE(manager->CurrentMapName().has_value());
    EXPECT_FALSE(manager->TryToStartSecondPlayer());
}

TEST_F(InputPlayersManagerTest, EveryPlayerGetsOnlyTheMapsOfTheCategorySwitchedTo) {
    // Each pass starts from the category the previous pass left on, so finding exactly one name
    // also proves that the switch turned the old one off for both players.
    for (const std::string& category : kCategories) {
        SCOPED_TRACE(category);
        engine::LogCapture log;
        manager->SetControllersMap(category);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Set Controllers Map: " + category));
        EXPECT_EQ(manager->CurrentMapName(), category);
        for (int id : {0, 1}) EXPECT_THAT(Enabled(*input->GetPlayer(id)), testing::ElementsAre(category)) << "player " << id;
    }
    // The two named switches must give the same state as SetControllersMap with "Menu" or
    // "Gameplay". One player is enough for each here, since the loop has already covered both.
    manager->SetControllersForMenu();
    EXPECT_EQ(manager->CurrentMapName(), "Menu");
    EXPECT_THAT(Enabled(*manager->SecondPlayer()), testing::ElementsAre("Menu"));
    manager->SetControllersForGameplay();
    EXPECT_EQ(manager->CurrentMapName(), "Gameplay");
    EXPECT_THAT(Enabled(*manager->MainPlayer()), testing::ElementsAre("Gameplay"));

    // The switch is what the players read: Space jumps in play, and confirms in a menu.
    PressKey(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(manager->MainPlayer()->GetButtonDown("Jump"));
    EXPECT_FALSE(manager->MainPlayer()->GetButtonDown("Accept"));
    // The same key is pressed again with nothing changed but the category, so the different action
    // can come only from the enabled maps.
    manager->SetControllersForMenu();
    PressKey(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(manager->MainPlayer()->GetButtonDown("Accept"));
    EXPECT_FALSE(manager->MainPlayer()->GetButtonDown("Jump"));
}

TEST_F(InputPlayersManagerTest, APadConnectedGetsTheCurrentCategoryAtOnce) {
    struct Case {
        std::string category, action, otherAction;
    };
    // Counts up with the cases, so the first pad is 0 and the second is 1, and the id expected in
    // the log line changes with it.
    int pad = 0;
    for (const Case& c : {Case{"Gameplay", "Jump", "Accept"}, Case{"Menu", "Accept", "Jump"}}) {
        SCOPED_TRACE(c.category);
        manager->SetControllersMap(c.category);
        // The capture begins after the switch above. That switch logs the same line, and starting
        // earlier would make the count below 2 instead of 1.
        engine::LogCapture log;
        ConnectPad(pad, "Virtual Pad");
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Controller connected: Virtual Pad, id: " + std::to_string(pad)));
        EXPECT_EQ(log.Count("Set Controllers Map: " + c.category), 1u) << "the category is applied again";
        EXPECT_EQ(manager->CurrentMapName(), c.category) << "connecting never changes the category";

        // Which player receives the pad is left to the input system, so either may own it. The
        // assertion after this makes sure that the chosen player really holds exactly one.
        auto* owner = manager->MainPlayer()->joystickCount() > 0 ? manager->MainPlayer() : manager->SecondPlayer();
        ASSERT_EQ(owner->joystickCount(), 1);
        PressPadButton(pad, SDL_CONTROLLER_BUTTON_A);
        EXPECT_TRUE(owner->GetButtonDown(c.action));
        EXPECT_FALSE(owner->GetButtonDown(c.otherAction));

        // Emptied so that the disconnect line is looked for among new entries only. Taking the pad
        // away must leave the category as it was.
        log.Clear();
        DisconnectPad(pad);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Controller disconnected: Virtual Pad"));
        EXPECT_EQ(manager->CurrentMapName(), c.category);
        ++pad;
    }
}

// Re-applying "no category" would leave every player without maps (an editor opened straight from
// the start never switches): the start categories of the input data stay.
TEST_F(InputPlayersManagerTest, APadConnectedBeforeAnySwitchKeepsTheStartMaps) {
    engine::LogCapture log;
    ConnectPad(0, "Early Pad");
    EXPECT_TRUE(log.Contains("Controller connected: Early Pad, id: 0"));
    EXPECT_FALSE(log.Contains("Set Controllers Map"));
    EXPECT_FALSE(manager->CurrentMapName().has_value());
    EXPECT_THAT(Enabled(*manager->MainPlayer()), testing::ElementsAre("Menu"));
    EXPECT_THAT(Enabled(*manager->SecondPlayer()), testing::ElementsAre("Menu"));
    // The keyboard is not touched here: the press comes from the pad, so the pad itself must have
    // received the start maps and not just the players' other devices.
    PressPadButton(0, SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(manager->MainPlayer()->GetButtonDown("Accept"));
}

// The joining key depends on the category: keypad Enter in play and right Shift in a menu. The
// first player's Escape must not let the second player in.
TEST_F(InputPlayersManagerTest, TheSecondPlayerJoinsWithItsPauseButton) {
    auto* second = manager->SecondPlayer();
    manager->SetControllersForGameplay();
    PressKey(SDL_SCANCODE_ESCAPE);  // the first player's pause
    Step();
    EXPECT_FALSE(second->isPlaying());

    PressKey(SDL_SCANCODE_KP_ENTER);  // the second player's pause
    EXPECT_TRUE(second->isPlaying());
    Step();
    EXPECT_TRUE(second->isPlaying()) << "joining sticks";

    // Takes the second player out again, so that the menu half starts from "not playing" and
    // cannot pass on the flag left by the first half.
    second->SetPlaying(false);
    manager->SetControllersForMenu();
    PressKey(SDL_SCANCODE_RSHIFT);
    EXPECT_TRUE(second->isPlaying()) << "in a menu as well";
}

TEST_F(InputPlayersManagerTest, TheEditorAndTheBubbleTimeOutSetThePlayingFlags) {
    auto* main = manager->MainPlayer();
    auto* second = manager->SecondPlayer();
    // Both flags are set to the opposite of what the editor needs, so the checks show that
    // MapEditorSetup writes both and does not merely leave them.
    main->SetPlaying(false);
    second->SetPlaying(true);
    manager->MapEditorSetup();
    EXPECT_TRUE(main->isPlaying()) << "even when it was not playing";
    EXPECT_FALSE(second->isPlaying());

    // The editor setup has just cleared this flag. It is raised again so that the disconnect has
    // something to clear.
    second->SetPlaying(true);
    manager->DisconnectSecondPlayer();
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(main->isPlaying());
    // Nobody is pressing a join button, so the attempt fails and must leave the cleared flag
    // alone.
    EXPECT_FALSE(manager->TryToStartSecondPlayer());
    EXPECT_FALSE(second->isPlaying());
}

TEST_F(InputPlayersManagerTest, BShowsTheOverlayWithTheControllerListAndBHidesItAgain) {
    engine::LogCapture log;
    PressKey(SDL_SCANCODE_B);
    EXPECT_TRUE(manager->ShowDebug());
    ASSERT_EQ(log.Count("Controllers: "), 1u);
    EXPECT_TRUE(log.Contains("Controllers: \n- Keyboard\n- Mouse\n- Touch Controls"));
    EXPECT_GT(engine::ui::UIOverlay::pendingCount(), 0u);

    // Dropping the pending output first means that whatever is pending after the step was drawn in
    // that step, not left from the opening frame.
    engine::ui::UIOverlay::EndFrame();
    Step();
    EXPECT_GT(engine::ui::UIOverlay::pendingCount(), 0u) << "drawn every frame while shown";

    // Cleared once more before the closing press, so that a count of 0 at the end shows that the
    // closing frame drew nothing.
    engine::ui::UIOverlay::EndFrame();
    PressKey(SDL_SCANCODE_B);
    EXPECT_FALSE(manager->ShowDebug());
    EXPECT_EQ(log.Count("Controllers: "), 1u) << "the list is logged only when the overlay opens";
    EXPECT_EQ(engine::ui::UIOverlay::pendingCount(), 0u);
}

// DebugLines can be read without opening the overlay. Controllers follow their player's heading, a
// line holding one space parts the sections, and the pad ends up with the main player.
TEST_F(InputPlayersManagerTest, TheOverlayListsEachPlayersControllersItsFlagAndTheMap) {
    ConnectPad(0, "Virtual Pad");
    manager->SetControllersForGameplay();
    manager->SecondPlayer()->SetPlaying(false);
    EXPECT_THAT(manager->DebugLines(),
                testing::ElementsAre("Main Player: ", " - Keyboard", " - Mouse", " - Touch Controls", " - Virtual Pad",
                                     "Second Player: ", " - Keyboard", " ", "- Main Player, isPlaying: True",
                                     "- Second Player, isPlaying: False", " ", "Current map name: Gameplay"));
}

TEST_F(InputPlayersManagerTest, ADestroyedManagerStopsListening) {
    // Destroyed at once and not at the end of the frame, so the manager is gone before the pad
    // connects. The fixture's pointer must not be used after this.
    engine::DestroyImmediate(&manager->gameObject());
    engine::LogCapture log;
    ConnectPad(0, "Late Pad");
    EXPECT_FALSE(log.Contains("Controller connected"));
}

// Without the input library the manager has no players; its calls do nothing and log as usual.
TEST_F(InputPlayersFixture, WithoutTheInputLibraryThereAreNoPlayers) {
    // No InstallInput before this, so both players are null and every call below has to cope with
    // that.
    auto& m = MakeManager();
    EXPECT_EQ(m.MainPlayer(), nullptr);
    EXPECT_EQ(m.SecondPlayer(), nullptr);
    engine::LogCapture log;
    m.SetControllersForGameplay();
    m.MapEditorSetup();
    m.DisconnectSecondPlayer();
    Step(2);
    EXPECT_TRUE(log.Contains("Set Controllers Map: Gameplay"));
    EXPECT_EQ(m.DebugLines().back(), "Current map name: Gameplay");
    EXPECT_EQ(m.DebugLines()[3], "- Main Player, isPlaying: False");
}

}  // namespace
}  // namespace inputplayerstest
