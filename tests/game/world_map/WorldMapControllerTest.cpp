/*
 * Drives the world map screen frame by frame and checks which world is open, where the cursor
 * stands, what the buttons show and when callbacks run. A test builds the campaign, its worlds and
 * the screen, sets the unlocked level, and then shows the screen either for browsing or for a
 * completed level. The unlocked value has to be set before showing, because the screen picks its
 * world and cursor from it. Time passes in frames of 0.02 s, so durations are checked by counting
 * frames. The last test covers the speed of the elevator ropes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WorldMapFixture.h"
#include "engine/core/Log.h"

namespace worldmaptest {
namespace {

class WorldMapScreen : public WorldMapFixture {
protected:
    int ActiveWorld() const {
        for (size_t i = 0; i < worlds.size(); ++i)
            if (worlds[i].view->gameObject().activeSelf()) return static_cast<int>(i);
        return -1;
    }
    // Gives the level index within the campaign, not the place within the world. The result is -1
    // both when no world is active and when the active one has no selected tile; tiles of hidden
    // worlds are not looked at.
    int Cursor() const {
        for (const auto& w : worlds)
            if (w.view->gameObject().activeSelf())
                for (auto* t : w.tiles)
                    if (t->Selected) return t->LevelIndex();
        return -1;
    }
    // A null level is recorded as -99, which no level index can be mistaken for. Both records keep
    // growing over several shows within a test.
    void ShowBrowsing() {
        screen->Show([this](Game::Model::GameLevel* level) { chosen.push_back(level ? level->Index() : -99); },
                     [this] { ++backs; });
    }
    std::vector<int> chosen;
    int backs = 0;
};

// The map has three worlds of five levels: 0 to 4, 5 to 9 and 10 to 14. An unlocked value of 15
// lies past the last level and means the campaign is finished.
TEST_F(WorldMapScreen, ShowOpensTheUnlockedLevelsWorldWithTheCursorWhereTheCampaignStands) {
    MakeCampaignMap();
    struct Row {
        int u;
        int world, cursor;
        bool unlockWalk;  // the first level of a world unlocks under the player's eyes
    };
    const Row rows[] = {{0, 0, 0, true}, {3, 0, 3, false}, {5, 1, 5, true}, {7, 1, 7, false},
                        {14, 2, 13, false},  // never on the final level
                        {15, 0, 0, false}};  // the campaign finished: world 1, all completed
    for (const Row& r : rows) {
        SCOPED_TRACE(r.u);
        unlocked.SetValue(r.u);
        ShowBrowsing();
        EXPECT_EQ(ActiveWorld(), r.world);
        EXPECT_EQ(screen->CurrentWorldView(), worlds[r.world].view);
        World& w = worlds[r.world];
        // When the unlocked level opens its world, the tile starts out locked and the cursor
        // appears once the unlock has played. In the other rows the cursor is there at once.
        if (r.unlockWalk) {
            EXPECT_EQ(Cursor(), -1) << "no cursor while the tile unlocks";
            EXPECT_TRUE(w.Tile(r.u)->Locked);
            FramesUntil([&] { return Cursor() == r.u; });
            EXPECT_FALSE(w.Tile(r.u)->Locked);
        }
        EXPECT_EQ(Cursor(), r.cursor);
        EXPECT_TRUE(w.view->AllowMovement);
        if (r.u == 15) {
            for (auto* t : w.tiles) EXPECT_TRUE(t->Completed);
        }
        if (w.gate) {
            // A gate is open once the level after its world's last tile is unlocked. For the first
            // world that is 4 + 1 = 5: a value of 3 gives "g0" and 15 gives "g2".
            EXPECT_EQ(w.gate->sprite(), sprites[r.u >= w.tiles.back()->LevelIndex() + 1 ? "g2" : "g0"].get());
        }
        // Hiding the screen makes the next row start from a fresh show.
        screenObject->SetActive(false);
    }
}

// Level 5 is the final level and also the single level of its world. Stepping back one, as from 14
// to 13 on the full map, would land on 4 in another world, so the cursor goes to 5 itself.
TEST_F(WorldMapScreen, AtTheLastLevelTheCursorStartsOneBeforeUnlessItBeginsItsWorld) {
    MakeCampaign(6);
    MakeWorld({0, 4, {4}, true});
    MakeWorld({5, 5, {}, false});
    MakeScreen();
    unlocked.SetValue(5);
    ShowBrowsing();
    EXPECT_EQ(ActiveWorld(), 1);
    EXPECT_EQ(FramesUntil([&] { return Cursor() == 5; }) > 0, true) << "the unlock walk ends on the final level";
}

TEST_F(WorldMapScreen, MobileWorldButtonsShowFromTheSecondWorldOnWithTheirEndLooks) {
    MakeCampaignMap();
    // Whether the world buttons show depends on progress, their looks on the open world. At 4 they
    // are hidden; at 12 the last world is open and next is off; at 15 the map is back in the first
    // world, so previous is off although both buttons stay. Null looks skip the sprite checks.
    struct Row {
        GameEngine::GamePlatform platform;
        int u;
        bool back, worldButtons;
        const char *prevLook, *nextLook;
    };
    const Row rows[] = {{GameEngine::GamePlatform::Mobile, 4, true, false, "prevOff", "nextOn"},
                        {GameEngine::GamePlatform::Mobile, 7, true, true, "prevOn", "nextOn"},
                        {GameEngine::GamePlatform::Mobile, 12, true, true, "prevOn", "nextOff"},
                        {GameEngine::GamePlatform::Mobile, 15, true, true, "prevOff", "nextOn"},
                        {GameEngine::GamePlatform::Desktop, 7, false, false, nullptr, nullptr}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.u);
        GameEngine::Platform = r.platform;
        unlocked.SetValue(r.u);
        ShowBrowsing();
        EXPECT_EQ(backButton->gameObject().activeSelf(), r.back);
        EXPECT_EQ(prevButton->gameObject().activeSelf(), r.worldButtons);
        EXPECT_EQ(nextButton->gameObject().activeSelf(), r.worldButtons);
        if (r.prevLook) {
            EXPECT_EQ(prevButton->gameObject().GetComponent<engine::ui::Image>()->sprite(), sprites[r.prevLook].get());
            EXPECT_EQ(nextButton->gameObject().GetComponent<engine::ui::Image>()->sprite(), sprites[r.nextLook].get());
        }
        screenObject->SetActive(false);
    }
}

// An action given to Show is used up by its first call. Three ways back in a row count once, and
// hiding the screen throws away whatever has not been used.
TEST_F(WorldMapScreen, BackRunsOnceChoosingHandsOnUnlockedLevelsOnceAndHidingDropsBoth) {
    MakeCampaignMap();
    unlocked.SetValue(7);
    ShowBrowsing();
    Press(SDL_SCANCODE_ESCAPE);
    Press(SDL_SCANCODE_ESCAPE);
    screen->HandleBackButton();
    EXPECT_EQ(backs, 1);

    Press(SDL_SCANCODE_RIGHT);  // to 8, locked
    Press(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(chosen.empty()) << "a locked tile is not handed on";
    EXPECT_EQ(Shown(*worlds[1].Tile(8)), sprites["s0"].get()) << "it shakes";

    Press(SDL_SCANCODE_LEFT);
    // Accept and a click on the cursor in one frame choose once.
    worlds[1].Tile(7)->Button()->Press();
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(chosen, (std::vector<int>{7}));

    // Showing again hands over fresh actions. Switching the object off and on does not go through
    // Show, so nothing brings them back, and the totals from the first half must stay at one.
    ShowBrowsing();
    screenObject->SetActive(false);
    screenObject->SetActive(true);
    screen->HandleBackButton();
    worlds[1].Tile(7)->Button()->Press();
    EXPECT_EQ(backs, 1) << "hiding the screen drops its actions";
    EXPECT_EQ(chosen.size(), 1u);
}

TEST_F(WorldMapScreen, WorldSwitchesHappenUnderTheCoverWhichLiftsAfterItsHold) {
    MakeCampaignMap();
    unlocked.SetValue(7);
    ShowBrowsing();
    screen->NextWorld();
    EXPECT_TRUE(fade->FadingInOut());
    screen->NextWorld();  // ignored while the cover is up
    screen->PreviousWorld();
    // The switch happens when the cover is fully opaque, 0.15 s after the start. The tolerance is
    // about two frames.
    const int covered = FramesUntil([&] { return ActiveWorld() == 2; });
    EXPECT_NEAR(covered * 0.02f, 0.15f, 0.041f);
    EXPECT_FLOAT_EQ(cover->color().a, 1);
    EXPECT_EQ(Cursor(), 10) << "the next world opens on its first level";
    EXPECT_TRUE(worlds[2].Tile(10)->Locked) << "browsing beyond the unlocked worlds shows them locked";
    const int lifted = FramesUntil([&] { return !fade->FadingInOut(); });
    // From the switch on, the cover holds for 0.5 s and then fades out for 0.15 s.
    EXPECT_NEAR(lifted * 0.02f, 0.5f + 0.15f, 0.061f);
    EXPECT_FLOAT_EQ(cover->color().a, 0);
    screen->NextWorld();
    EXPECT_FALSE(fade->FadingInOut()) << "no world after the last";

    // Back from a world with a level <= u: the highest of them on mobile, the last level on desktop.
    screen->PreviousWorld();
    FramesUntil([&] { return !fade->FadingInOut(); });
    // The second world holds 5 to 9 and 7 is unlocked, so the highest level reached there is 7.
    EXPECT_EQ(Cursor(), 7);
    GameEngine::Platform = GameEngine::GamePlatform::Desktop;
    screen->PreviousWorld();
    FramesUntil([&] { return !fade->FadingInOut(); });
    EXPECT_EQ(Cursor(), 4);
    screen->PreviousWorld();
    EXPECT_FALSE(fade->FadingInOut()) << "no world before the first";
}

// With 2 unlocked, going back from the third world enters the second, whose levels 5 to 9 all lie
// above 2. The search for the highest reached level finds nothing, and the cursor has to fall back
// to 5.
TEST_F(WorldMapScreen, MobileBackIntoAWorldWithNoLevelUpToTheUnlockedOnePutsTheCursorOnItsFirst) {
    MakeCampaignMap();
    unlocked.SetValue(2);
    ShowBrowsing();
    screen->NextWorld();
    FramesUntil([&] { return !fade->FadingInOut(); });
    screen->NextWorld();
    FramesUntil([&] { return !fade->FadingInOut(); });
    ASSERT_EQ(ActiveWorld(), 2);
    screen->PreviousWorld();
    EXPECT_GT(FramesUntil([&] { return !fade->FadingInOut(); }), 0) << "the cover lifts";
    EXPECT_EQ(ActiveWorld(), 1);
    EXPECT_EQ(Cursor(), 5);
}

TEST_F(WorldMapScreen, TheCompletionSequenceTakesItsThreePathsWithTheirTimings) {
    MakeCampaignMap();
    // Here c is the level just completed and u the unlocked value. Each path starts with 1.5 s of
    // celebration. The walk then takes 200 / 222 = 0.90 s and two frames, about 2.44 s in all; the
    // world's end comes to 5.5 s and the final level to 1.59 s.
    struct Row {
        const char* path;
        int c, u;
        float callbackAt;  // seconds
    };
    // The walk: 200 units at 222 a second, plus a frame at each way point.
    const Row rows[] = {{"next tile", 2, 3, 1.5f + 200.0f / 222 + 0.04f},
                        {"replay", 1, 7, 1.5f + 200.0f / 222 + 0.04f},
                        {"world's end", 4, 5, 1.5f + 1 + 3},
                        {"final level", 14, 15, 1.5f + 2 * 0.045f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.path);
        unlocked.SetValue(r.u);
        World& w = worlds[r.c / 5];
        int calls = 0;
        screen->ShowCompleted(r.c, [&] { ++calls; });
        EXPECT_EQ(ActiveWorld(), r.c / 5);
        EXPECT_FALSE(w.view->AllowMovement);
        EXPECT_EQ(Cursor(), -1);
        EXPECT_FALSE(backButton->gameObject().activeSelf());
        Step();
        EXPECT_EQ(w.walkerImage->sprite(), sprites["frame_celebrate"].get());
        if (r.c == 14) {
            EXPECT_FALSE(w.Tile(14)->Completed) << "the final tile waits for its completion frames";
        } else {
            EXPECT_TRUE(w.Tile(r.c)->Completed);
            // The next tile opens right away if this completion unlocked it and it is in the same
            // world. In the replay row it was open before, and after level 4 the next tile belongs
            // to the second world.
            if (r.u == r.c + 1 && r.c % 5 != 4) {
                EXPECT_FALSE(w.Tile(r.c + 1)->Locked);
            }
        }
        // Together with the single step above these are 74 frames, or 1.48 s, one frame short of
        // the end of the celebration.
        Step(73);  // 1.48 s
        EXPECT_EQ(w.walker->TargetIndex(), -1) << "the walker celebrates for 1.5 s";
        bool coverSeen = false;
        int worldAfter = -1;
        // The condition also samples the cover and the open world each frame, so worldAfter holds
        // the world that was open when the callback came.
        const int frames = FramesUntil([&] {
            if (fade->FadingInOut()) coverSeen = true;
            worldAfter = ActiveWorld();
            return calls > 0;
        });
        EXPECT_NEAR(74 * 0.02f + frames * 0.02f, r.callbackAt, 0.05f);
        // Ten more frames would reveal a callback that runs twice.
        Step(10);
        EXPECT_EQ(calls, 1);
        if (r.c == 4) {
            EXPECT_TRUE(coverSeen);
            EXPECT_EQ(worldAfter, 1) << "the map passed into the next world";
            EXPECT_FALSE(worlds[1].Tile(5)->Locked) << "whose first tile unlocked";
            EXPECT_EQ(Cursor(), -1) << "without a cursor";
            EXPECT_FALSE(worlds[1].view->AllowMovement);
        } else {
            EXPECT_FALSE(coverSeen);
        }
        if (r.c == 14) {
            EXPECT_TRUE(w.Tile(14)->Completed);
        }
        if (r.c == 2 || r.c == 1) {
            EXPECT_EQ(w.walker->CurrentIndex(), r.c + 1) << "the walker stands at the next tile";
        }
    }
}

// The switch is refused before any frame has passed, so the completion is protected from the
// moment ShowCompleted returns until its callback has run.
TEST_F(WorldMapScreen, NoWorldSwitchInterruptsTheCompletion) {
    MakeCampaignMap();
    unlocked.SetValue(3);
    int calls = 0;
    screen->ShowCompleted(2, [&] { ++calls; });
    screen->NextWorld();  // a pad shoulder bound to the switch
    EXPECT_FALSE(fade->FadingInOut());
    FramesUntil([&] { return calls > 0; });
    EXPECT_EQ(ActiveWorld(), 0);
    screen->NextWorld();
    EXPECT_TRUE(fade->FadingInOut()) << "browsing works again once the completion is over";
}

// The map ends at 14, so no world can play the sequence for 40. The callback still comes, without
// a frame being stepped, and the caller is not left waiting.
TEST_F(WorldMapScreen, ACompletedLevelNoWorldHoldsIsLoggedAndCalledBackAtOnce) {
    MakeCampaignMap();
    engine::LogCapture log;
    int calls = 0;
    screen->ShowCompleted(40, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "couldn't find level with an index of: 40"));

}

}  // namespace
}  // namespace worldmaptest

namespace worldmaptest {
namespace {

TEST_F(WorldMapScreen, RopesRunFasterTheMoreOfTheirTilesAreUnlocked) {
    struct Row {
        int unlocked, tiles;
        float speed;
    };
    // The speed runs from 5 to 15 with the share of unlocked tiles: 1 of 5 gives 5 + 10 / 5 = 7. A
    // share above one, as in 7 of 5, stops at 15, and no tiles at all gives 5 instead of a
    // division by zero.
    const Row rows[] = {{0, 5, 5}, {1, 5, 7}, {5, 5, 15}, {7, 5, 15}, {0, 0, 5}};
    for (const Row& r : rows)
        EXPECT_FLOAT_EQ(Game::UI::Views::ElevatorRopes::Speed(5, 15, r.unlocked, r.tiles), r.speed) << r.unlocked;

    MakeCampaign(15);
    World& w = MakeWorld({5, 9, {9}, true});
    engine::render::MaterialAsset material;
    auto& rope = UIObject("Rope", &w.view->gameObject()).AddComponent<engine::ui::Image>();
    rope.SetMaterial(&material);
    auto& ropes = rope.gameObject().AddComponent<Game::UI::Views::ElevatorRopes>();
    // Joins references to the tiles into the list that SetFields reads, with a comma before each
    // one but the first.
    std::string tiles;
    for (auto* t : w.tiles) tiles += (tiles.empty() ? "" : ", ") + Ref(*t, "t");
    enginetest::SetFields(ropes, "{\"_image\": " + Ref(rope, "rope") + ", \"_levelTiles\": [" + tiles + "]}", refs);
    MakeScreen();
    // Of the tiles 5 to 9, those up to 7 are unlocked, three of five, so the material should get 5
    // + 10 * 3 / 5 = 11.
    unlocked.SetValue(7);
    screen->Show(nullptr, nullptr);
    Step();
    EXPECT_FLOAT_EQ(material.GetFloat("_SpeedY"), 5 + 10 * 3.0f / 5) << "read once the tiles have their state";
}

}  // namespace
}  // namespace worldmaptest
