/*
 * Checks one world's view piece by piece: tile looks and animations, cursor, walker, hand pointer
 * and gate. Most tests build the campaign's second world, set its state through the view or the
 * tiles, and step frames while comparing sprites by address and counting callbacks. Durations are
 * counted in whole frames of 0.02 s, so the expected numbers come from rounding each wait up. The
 * last test builds a bare view by hand to cover a world with nothing in it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "WorldMapFixture.h"
#include "engine/core/Log.h"

namespace worldmaptest {
namespace {

class WorldMapView : public WorldMapFixture {
protected:
    // The campaign's second world alone (levels 5 to 9, boss 9), shown.
    World& SecondWorld(bool pointsBetween = false) {
        MakeCampaign(15);
        World& w = MakeWorld({5, 9, {9}, true, pointsBetween});
        MakeScreen();
        screenObject->SetActive(true);
        return w;
    }
    // A frame's wait ends on the first 0.02 s frame at or after it.
    static int WholeFrames(float seconds) { return static_cast<int>(std::ceil(seconds / 0.02f - 0.001f)); }
    // Turns the image's sprite back into its name, such as "frame_idle", so that a failed check
    // prints readable text. A sprite not made by the fixture gives "none".
    std::string Walker(const World& w) const {
        auto* s = w.walkerImage->sprite();
        for (const auto& [name, sprite] : sprites)
            if (sprite.get() == s) return name;
        return "none";
    }
};

TEST_F(WorldMapView, AtUnlockedSevenTilesFiveAndSixAreCompletedWithTheirBestScoresSevenIsNextTheRestLocked) {
    World& w = SecondWorld();
    scores.RegisterScore(5, 1234567);
    scores.RegisterScore(6, 50);
    scores.RegisterScore(8, 999);  // a score above the unlocked index is not shown
    // Both the shared value and the view are set to 7: the labels go by the unlocked index when
    // shown, and SetLevelsUnlocked sets the state of the tiles.
    unlocked.SetValue(7);
    w.view->gameObject().SetActive(false);
    w.view->gameObject().SetActive(true);  // the labels are read when the world is shown
    w.view->SetLevelsUnlocked(7);

    struct Row {
        int level;
        bool locked, completed;
        const char* sprite;
        const char* label;  // nullptr: hidden
    };
    // Tiles below 7 are completed, 7 itself is open, and those above are locked. Level 8 has a
    // score but expects no label, and locked boss 9 has a sprite of its own.
    const Row rows[] = {{5, false, true, "completed", "1,234,567"}, {6, false, true, "completed", "50"},
                        {7, false, false, "unlocked", nullptr}, {8, true, false, "locked", nullptr},
                        {9, true, false, "bossLocked", nullptr}};
    for (const Row& r : rows) {
        auto* tile = w.Tile(r.level);
        EXPECT_EQ(tile->Locked, r.locked) << r.level;
        EXPECT_EQ(tile->Completed, r.completed) << r.level;
        EXPECT_EQ(Shown(*tile), sprites[r.sprite].get()) << r.level;
        auto& label = Child(*tile, "Label");
        EXPECT_EQ(label.activeSelf(), r.label != nullptr) << r.level;
        if (!r.label) continue;
        auto* text = label.GetComponent<engine::ui::Text>();
        EXPECT_EQ(text->text(), r.label);
        // The text sits on the label object, so the cup is found as a direct child of the text's
        // object.
        auto* cup = Child(*text, "Cup").GetComponent<engine::ui::RectTransform>();
        EXPECT_FLOAT_EQ(cup->anchoredPosition().x, text->preferredWidth() * 0.5f + 12) << "beside the text's middle";
        EXPECT_FLOAT_EQ(cup->anchoredPosition().y, 5) << "the cup keeps its height";
    }
    EXPECT_EQ(Game::UI::Views::HighScoreLabel::FormatScore(0), "0");
    EXPECT_EQ(Game::UI::Views::HighScoreLabel::FormatScore(12345), "12,345");
}

TEST_F(WorldMapView, TheLookFollowsStateAndKindAndTheBossOutlineMarksOnlyALockedBoss) {
    World& w = SecondWorld();
    struct Row {
        int level;  // 9 is the boss
        bool locked, completed, selected;
        const char* sprite;
        bool outline, bossOutline;
    };
    // A boss has its own sprite while locked and shares the ordinary ones once open or completed.
    // The outlines follow the same split: a selected locked boss lights the boss outline alone,
    // and any other selected tile the plain one.
    const Row rows[] = {
        {5, true, false, false, "locked", false, false},       {5, true, false, true, "locked", true, false},
        {5, false, false, true, "unlocked", true, false},      {5, false, true, false, "completed", false, false},
        {9, true, false, false, "bossLocked", false, false},   {9, true, false, true, "bossLocked", false, true},
        {9, false, false, true, "unlocked", true, false},      {9, false, true, true, "completed", true, false},
    };
    for (const Row& r : rows) {
        auto* tile = w.Tile(r.level);
        // The flags are set directly, without playing an animation, and the look is compared after
        // UpdateGraphics has drawn them.
        tile->Locked = r.locked;
        tile->Completed = r.completed;
        tile->Selected = r.selected;
        tile->UpdateGraphics();
        const std::string row = std::to_string(r.level) + (r.locked ? " locked" : "") + (r.completed ? " completed" : "") +
                                (r.selected ? " selected" : "");
        EXPECT_EQ(Shown(*tile), sprites[r.sprite].get()) << row;
        EXPECT_EQ(Child(*tile, "Outline").activeSelf(), r.outline) << row;
        EXPECT_EQ(Child(*tile, "BossOutline").activeSelf(), r.bossOutline) << row;
    }
}

TEST_F(WorldMapView, FramesPlayAtTheirFrameTimesAndTheStateFlipsOnlyAtTheEnd) {
    World& w = SecondWorld();
    // Leaves 5 open and 6 to 9 locked, so the rows find locked tiles to unlock or shake and an
    // open one to complete. Each row uses a different tile, so no row depends on the one before.
    w.view->SetLevelsUnlocked(5);
    struct Row {
        const char* name;
        int level;
        std::function<void(LevelTileView&, std::function<void()>)> start;
        const char *first, *last;
        float frameTime;
    };
    const Row rows[] = {
        {"unlock", 6, [](LevelTileView& t, auto cb) { t.Unlock(cb); }, "u0", "u1", 0.07f},
        {"boss unlock", 9, [](LevelTileView& t, auto cb) { t.Unlock(cb); }, "bu0", "bu1", 0.07f},
        {"complete", 5, [](LevelTileView& t, auto cb) { t.Complete(cb); }, "c0", "c1", 0.045f},
        {"shake", 7, [](LevelTileView& t, auto cb) { t.Shake(); if (cb) cb(); }, "s0", "s1", 0.045f},
    };
    for (const Row& r : rows) {
        auto* tile = w.Tile(r.level);
        const bool lockedBefore = tile->Locked, completedBefore = tile->Completed;
        bool ended = false;
        r.start(*tile, [&] { ended = true; });
        // No frame has passed yet, so the first sprite must be set by the starting call itself.
        EXPECT_EQ(Shown(*tile), sprites[r.first].get()) << r.name;
        if (std::string(r.name) == "shake") {
            const int frames = FramesUntil([&] { return Shown(*tile) == sprites["s1"].get(); });
            EXPECT_EQ(frames, WholeFrames(r.frameTime));
            continue;
        }
        EXPECT_EQ(tile->Locked, lockedBefore);
        const int frames = FramesUntil([&] { return ended; });
        // Two sprites, each held for its own rounded wait: unlocking takes 2 * 4 = 8 frames and
        // completing 2 * 3 = 6. Rounding the sum instead would give 7 and 5.
        EXPECT_EQ(frames, 2 * WholeFrames(r.frameTime)) << r.name;
        EXPECT_EQ(Shown(*tile), sprites[r.last].get()) << r.name << ": the last frame stays";
        if (std::string(r.name) == "complete")
            EXPECT_TRUE(tile->Completed && !completedBefore);
        else
            EXPECT_FALSE(tile->Locked) << r.name;
    }

    auto* boss = w.Tile(9);
    // The "boss unlock" row has opened this tile, so it is locked again and redrawn before the
    // shake is tried.
    boss->Locked = true;
    boss->UpdateGraphics();
    boss->Shake();
    Step(10);
    EXPECT_EQ(Shown(*boss), sprites["bossLocked"].get()) << "a boss tile does not shake";

    auto* barrier = w.view->GetWorldMapBarrier();
    barrier->SetGateState(true);
    EXPECT_EQ(w.gate->sprite(), sprites["g2"].get());
    barrier->SetGateState(false);
    EXPECT_EQ(w.gate->sprite(), sprites["g0"].get());
    bool open = false;
    barrier->OpenGate([&] { open = true; });
    const int gateFrames = FramesUntil([&] { return open; });
    // Three gate sprites at 0.05 s, which is 2.5 frames rounded up to 3, make 9 frames. OpenGate
    // starts from the closed state set just above and calls back after the last sprite has had its
    // time.
    EXPECT_EQ(gateFrames, 3 * WholeFrames(0.05f));
    EXPECT_EQ(w.gate->sprite(), sprites["g2"].get());
}

TEST_F(WorldMapView, AMoveWithoutNeighbourFiresItsEventAloneAndOneWithAMovesTheCursorAndTheWalker) {
    World& w = SecondWorld();
    w.view->SetLevelsUnlocked(9);
    w.view->SetCurrentLevel(5);
    w.view->AllowMovement = true;
    auto* first = w.Tile(5);
    // Designer-wired move events, as content writes them.
    auto& leftMark = engine::GameObject::Create("LeftMark");
    auto& rightMark = engine::GameObject::Create("RightMark");
    refs["leftMark"] = &leftMark;
    refs["rightMark"] = &rightMark;
    // Just the move events are given here. The neighbours set by the fixture stay in place, as the
    // step to tile 6 below needs them.
    enginetest::SetFields(*first, R"({"_moveEvents": {
        "Left": {"calls": [{"target": "#leftMark", "method": "SetActive", "bool": false}]},
        "Right": {"calls": [{"target": "#rightMark", "method": "SetActive", "bool": false}]}}})", refs);

    Press(SDL_SCANCODE_LEFT);
    EXPECT_FALSE(leftMark.activeSelf()) << "the move event fires without a neighbour";
    EXPECT_TRUE(first->Selected) << "the cursor stays";
    EXPECT_FALSE(cursorSfx[0]->isPlaying()) << "no sound without a neighbour";
    // A target of -1 means the walker is standing. Tile 5 is the first of its world, so it has no
    // Left neighbour to send the walker to.
    EXPECT_EQ(w.walker->TargetIndex(), -1);

    Press(SDL_SCANCODE_RIGHT);
    EXPECT_FALSE(rightMark.activeSelf());
    EXPECT_FALSE(first->Selected);
    EXPECT_TRUE(w.Tile(6)->Selected);
    EXPECT_TRUE(cursorSfx[0]->isPlaying());
    EXPECT_EQ(w.walker->TargetIndex(), 1) << "the walker heads for tile 6's way point";
    EXPECT_TRUE(Child(*w.Tile(6), "Outline").activeSelf());
    EXPECT_FALSE(Child(*first, "Outline").activeSelf());

    w.view->AllowMovement = false;
    Press(SDL_SCANCODE_RIGHT);
    EXPECT_TRUE(w.Tile(6)->Selected) << "no movement while the world does not allow it";
}

TEST_F(WorldMapView, ADirectionOutsideTheFourFailsNamingDirection) {
    World& w = SecondWorld();
    // The four directions are 0 to 3, so 4 is the first value outside them.
    const auto bad = static_cast<MapDirection>(4);
    for (auto call : {std::function<void()>([&] { w.Tile(5)->GrabConnectedTileByDirection(bad); }),
                      std::function<void()>([&] { w.Tile(5)->InvokeMoveEvent(bad); })}) {
        try {
            call();
            // Reached when the call returns normally; without it, a call that throws nothing would
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const std::out_of_range& e) {
            EXPECT_STREQ(e.what(), "direction");
        }
    }
}

TEST_F(WorldMapView, AWalkTwoWayPointsAwayPassesTheMiddleOneAndCallsBackOnceAtAnyFrameTime) {
    // 0.02 s, 0.1 s and 0.3 s of game time a frame: 222 units a second overshoots the 2.5-unit
    // arrival disc from about 22 ms on unless the step stops at the way point.
    World& w = SecondWorld(true);  // way points: tile 5, between, tile 6, ...
    for (float scale : {1.0f, 5.0f, 15.0f}) {
        SCOPED_TRACE(scale);
        engine::Time::SetTimeScale(scale);
        // Snaps the walker back to tile 5 on every pass, since the pass before left it at tile 6.
        w.walker->SetLevelTile(w.Tile(5));
        int calls = 0;
        bool passedMiddle = false;
        w.walker->GoToLevelTile(w.Tile(6), [&] { ++calls; });
        const int frames = FramesUntil([&] {
            // The middle point counts as passed when it has become the current one while the
            // walker heads for index 2. A walker that jumped straight from 0 to 2 would never show
            // this pair.
            if (w.walker->CurrentIndex() == 1 && w.walker->TargetIndex() == 2) passedMiddle = true;
            return calls > 0;
        });
        ASSERT_GT(frames, 0) << "the walker arrives";
        // Twenty more frames after the arrival give a repeated callback time to show up before the
        // count is checked.
        Step(20);
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(passedMiddle);
        EXPECT_EQ(w.walker->TargetIndex(), -1);
        EXPECT_EQ(w.walker->CurrentIndex(), 2);
        EXPECT_NEAR(w.walkerRect->anchoredPosition().x, kTileSpacing, 2.5f);
        EXPECT_EQ(Walker(w), "frame_idle") << "standing plays the idle clip";
        // Two legs of sqrt(100^2 + 70^2) units at 222 a second, plus a frame per way point.
        if (scale == 1.0f) {
            // A leg is 100 across and 70 up or down, from -10 to 60, so two legs are about 244
            // units, or 1.10 s. With the two extra frames that is 1.14 s, and the tolerance allows
            // two and a half frames either way. Larger time scales are left out because each frame
            // then covers too much game time.
            EXPECT_NEAR(frames * 0.02f, 2 * 122.07f / 222 + 0.04f, 0.05f);
        }
    }
}

TEST_F(WorldMapView, TheWalkerFacesItsWayAndPlaysTheChosenCharactersClips) {
    World& w = SecondWorld();
    w.walker->SetLevelTile(w.Tile(6));
    // With no difference in x the image faces left, at -1, so facing right needs a way point that
    // is truly further right.
    EXPECT_EQ(w.walkerImage->transform().localScale().x, -1) << "right after the snap the x values are equal";
    w.walker->GoToLevelTile(w.Tile(7), nullptr);
    Step(3);
    EXPECT_EQ(w.walkerImage->transform().localScale().x, 1) << "walking right";
    EXPECT_EQ(Walker(w), "frame_walk");
    FramesUntil([&] { return w.walker->TargetIndex() == -1; });
    EXPECT_EQ(w.walkerImage->transform().localScale().x, 1) << "standing, facing the tile";
    w.walker->GoToLevelTile(w.Tile(5), nullptr);
    Step(3);
    EXPECT_EQ(w.walkerImage->transform().localScale().x, -1) << "walking left";
    FramesUntil([&] { return w.walker->TargetIndex() == -1; });
    w.view->SetWoodhewCelebrate();
    Step();
    EXPECT_EQ(Walker(w), "frame_celebrate");
    // The character is changed between two celebrate calls, and the second must pick the bear's
    // clip, so a choice made once at start-up would fail here.
    model.MainPlayerCharacter = Game::Character::Bear;
    w.view->SetWoodhewCelebrate();
    Step();
    EXPECT_EQ(Walker(w), "frame_bearCelebrate");
}

TEST_F(WorldMapView, ClickingMovesCursorHandAndWalkerAndClickingTheCursorChoosesLockedTilesShake) {
    World& w = SecondWorld();
    std::vector<LevelTileView*> chosen;
    w.view->SetSelectCallback([&](LevelTileView* t) { chosen.push_back(t); });
    w.view->SetLevelsUnlocked(7);
    w.view->SetCurrentLevel(6);
    EXPECT_TRUE(Active(*hand));
    EXPECT_EQ(hand->anchoredPosition(), (engine::Vec2{kTileSpacing, -16})) << "16 below the selected tile";

    // Tile 6 already has the cursor, so this click would choose it if movement were allowed. The
    // next line goes straight to the handler, which must hold back as well.
    w.Tile(6)->Button()->Press();
    w.view->HandleTileClick(w.Tile(7));
    EXPECT_TRUE(chosen.empty()) << "nothing is chosen while the world does not allow movement";
    w.view->AllowMovement = true;

    w.Tile(7)->Button()->Press();
    EXPECT_TRUE(chosen.empty()) << "a click on another tile only moves the cursor";
    EXPECT_TRUE(w.Tile(7)->Selected);
    EXPECT_FALSE(w.Tile(6)->Selected);
    EXPECT_TRUE(cursorSfx[0]->isPlaying());
    EXPECT_EQ(w.walker->TargetIndex(), 2);
    // After 6 frames, or 0.12 s, the hand is still on its way; after 16 frames, or 0.32 s, it must
    // have arrived exactly.
    Step(6);
    EXPECT_LT(hand->anchoredPosition().x, 2 * kTileSpacing) << "the hand glides";
    Step(10);
    EXPECT_EQ(hand->anchoredPosition(), (engine::Vec2{2 * kTileSpacing, -16}));

    w.Tile(7)->Button()->Press();
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_EQ(chosen[0], w.Tile(7));

    // The first click moves the cursor to tile 8 and the second chooses it, so two clicks add one
    // entry. The shake's first sprite shows without a step.
    w.Tile(8)->Button()->Press();
    w.Tile(8)->Button()->Press();
    ASSERT_EQ(chosen.size(), 2u) << "the view hands on locked tiles too; the screen ignores them";
    EXPECT_EQ(Shown(*w.Tile(8)), sprites["s0"].get()) << "a locked tile shakes";

    // The cursor is put on the locked boss directly, so the Return key chooses it with no click
    // before. This checks that the keyboard reaches the same callback as the buttons.
    w.view->SetCurrentLevel(9);
    Press(SDL_SCANCODE_RETURN);
    ASSERT_EQ(chosen.size(), 3u);
    EXPECT_EQ(Shown(*w.Tile(9)), sprites["bossLocked"].get()) << "a locked boss tile does not shake";

    // No tile has level -1, so nothing is selected and the hand is hidden. That gives the desktop
    // check below a known start: the hand must stay hidden although tile 5 is then selected.
    w.view->SetCurrentLevel(-1);
    EXPECT_FALSE(Active(*hand));
    GameEngine::Platform = GameEngine::GamePlatform::Desktop;
    w.view->SetCurrentLevel(5);
    EXPECT_FALSE(Active(*hand)) << "the desktop leaves the hand alone";
}

TEST_F(WorldMapView, LookupsThatFindNoTileLogAndCallBackAtOnce) {
    World& w = SecondWorld();
    engine::LogCapture log;
    int calls = 0;
    auto count = [&] { ++calls; };
    w.view->UnlockLevel(42, count);
    w.view->CompleteLevel(42, count);
    EXPECT_TRUE(w.view->MoveWoodhewToPositionNearLevel(42, count) == false);
    EXPECT_FALSE(w.view->SetWoodhewPositionNearLevel(42));
    // Four lookups fail but three callbacks are expected, because SetWoodhewPositionNearLevel
    // takes none and reports through its return value.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(log.Count("Couldn't find level tile, level: 42"), 4u);

    // Makes tile 6 completed and leaves 7 open. Completing 6 then calls back within the call,
    // while 7 plays its frames first and raises the count some frames later.
    w.view->SetLevelsUnlocked(7);
    w.view->CompleteLevel(6, count);
    EXPECT_TRUE(log.Contains("level tile completed: True"));
    EXPECT_EQ(calls, 4) << "an already completed tile calls back at once";
    w.view->CompleteLevel(7, count);
    EXPECT_TRUE(log.Contains("level tile completed: False"));
    EXPECT_EQ(calls, 4);
    FramesUntil([&] { return calls == 5; });
    EXPECT_TRUE(w.Tile(7)->Completed);

    // A tile the walker has no way point for.
    World& other = MakeWorld({10, 10, {}, false});
    w.walker->GoToLevelTile(other.tiles[0], count);
    EXPECT_EQ(calls, 6);
    EXPECT_TRUE(log.Contains("Couldn't find way point of level tile, level: 10"));
}

TEST_F(WorldMapView, AWorldWithoutTilesOrWayPointsDoesNothing) {
    MakeCampaign(5);
    // Built by hand because MakeWorld would add tiles and way points. The view is given its walker
    // and nothing else, and no injection takes place.
    auto& go = UIObject("Empty", nullptr);
    auto& empty = go.AddComponent<WorldView>();
    auto& walker = UIObject("Walker", &go).AddComponent<WorldMapWoodhew>();
    refs["emptyWalker"] = &walker;
    enginetest::SetFields(empty, R"({"_woodhew": "#emptyWalker"})", refs);
    empty.SetLevelsUnlocked(3);
    empty.SetCurrentLevel(3);
    empty.SetWoodhewAtFirstWayPoint();
    int calls = 0;
    // With no way point to walk to, the callback must still come, once, or a caller waiting for
    // the walk would hang. The next call adds an index beyond the empty list together with a null
    // callback.
    empty.MoveWoodhewToLastWayPoint([&] { ++calls; });
    walker.GoToWayPoint(2, nullptr);
    Step(3);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(empty.ContainsLevel(0));
    // GetFirstLevelIndex returns kNoLevel for this world, so a plain comparison of the two would
    // answer true. An empty world must say no.
    EXPECT_FALSE(empty.IsLevelFirst(LevelTileView::kNoLevel));
    EXPECT_FALSE(empty.IsLastLevelCompleted());
    EXPECT_EQ(empty.GetFirstLevelIndex(), LevelTileView::kNoLevel);
    EXPECT_EQ(empty.GetLastOrFirstUnlockedLevelIndex(3), LevelTileView::kNoLevel);
}

}  // namespace
}  // namespace worldmaptest
