// A hero's death in play: the death animation, then a rescue bubble while another hero lives, else
// one life less and the level again (or game over on the last life). A death costs at most one
// life, however the pause and the animation interleave.

#include <gtest/gtest.h>

#include "FlowStackFixture.h"
#include "engine/core/Log.h"
#include "engine/input/Player.h"
#include "engine/physics/BoxCollider2D.h"
#include "flow/states/GameOverState.h"
#include "hero/characters/BubbleCharacter.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewHealth.h"

namespace flowtest {
namespace {

using Game::Gameplay::Characters::BubbleCharacter;
using Game::Gameplay::Characters::DamageSources;
using Game::Gameplay::Characters::Woodhew::WoodhewCharacterController;
using GameStates::GameplayState;
using GameStates::PauseState;

// Plays deaths on the fixture's small state stack with a generated level, so lives, checkpoint and
// pause are fixture members the tests set and read directly. Kill starts a death, and Restarted or
// a wait for a bubble follows it to its end.
class DeathPathTest : public FlowStackFixture {
protected:
    // Level 0 from a level file, with the second player playing when asked; true once play runs.
    bool Play(bool twoPlayers = false) {
        // Must be set before MakeStack builds the stack. The flag is captured by value because the
        // stored function outlives this call's parameter.
        addStates = [this, twoPlayers](engine::GameObject& go) {
            go.AddComponent<GameStates::GameOverState>();
            if (twoPlayers) manager->SecondPlayer()->SetPlaying(true);
        };
        Record(0, "LevelAsset", &File("Levels/level_0.lmx", LevelFile(5, 3)));
        MakeStack<GameStates::LevelFreshStartState>();
        // Waits for both: a hero may be missing while the level builds, and the tests pause or
        // kill as soon as this returns.
        return StepUntil([&] { return Gameplay().AllowPause() && players->MainPlayer(); });
    }
    static void Kill(WoodhewCharacterController* hero) {
        // A fatal assert leaves only this helper, not the calling test; it keeps a null hero from
        // being dereferenced here.
        ASSERT_NE(hero, nullptr);
        hero->Health()->TakeDamage(0, DamageSources::WorldInstantKill, nullptr);
    }
    // Steps until the level is back after a death: `before` gone, a living first hero and pause
    // allowed.
    bool Restarted(const engine::Ref<WoodhewCharacterController>& old) {
        // The hero is fetched on every check. The old reference must be empty as well, so a hero
        // from before the restart cannot end the wait.
        return StepUntil([&] {
            auto* hero = players->MainPlayer();
            return hero && !old && hero->Health()->Alive() && Gameplay().AllowPause();
        });
    }
    // Null while no bubble exists, which the tests use both to wait for one and to check that it
    // is gone.
    BubbleCharacter* Bubble() const { return engine::FindObjectOfType<BubbleCharacter>(); }
};

TEST_F(DeathPathTest, WithLivesLeftADeathRestartsTheLevelAtTheCheckpointForOneLife) {
    ASSERT_TRUE(Play());
    checkpoint.SetValue(0);
    // Starts after Play, whose own fresh start would otherwise be in the log and fail the check
    // for its absence below.
    engine::LogCapture log;
    engine::Ref<WoodhewCharacterController> hero(players->MainPlayer());
    Kill(hero.get());
    ASSERT_TRUE(Restarted(hero));
    EXPECT_EQ(lifes.Value(), 2);
    EXPECT_EQ(checkpoint.Value(), 0) << "the checkpoint is kept";
    EXPECT_TRUE(On<GameplayState>());
    // The restart loads the level scene again and then the map assets, in this order.
    EXPECT_TRUE(InOrder(log, {"Loading scene: PlayLevelAsset", "Successfully loaded map editor assets!"}));
    EXPECT_FALSE(log.Contains("-> GameStates.LevelFreshStartState")) << "not a fresh start";
    EXPECT_TRUE(manager->MainPlayer()->IsAnyMapEnabled("Gameplay"));
    // Two seconds more, in case the same death takes another life late.
    Step(100);
    EXPECT_EQ(lifes.Value(), 2);
}

TEST_F(DeathPathTest, OnTheLastLifeADeathEndsTheGameAndTheLifeStays) {
    ASSERT_TRUE(Play());
    lifes.SetValue(1);
    engine::LogCapture log;
    Kill(players->MainPlayer());
    ASSERT_TRUE(StepUntil([&] { return On<GameStates::GameOverState>(); }));
    EXPECT_EQ(lifes.Value(), 1);
    // The move to game over comes straight from gameplay, with no restart in between.
    EXPECT_TRUE(log.Contains("GameStates.GameplayState -> GameStates.GameOverState"));
}

TEST_F(DeathPathTest, PausingAndResumingDuringTheDeathCostsOneLife) {
    ASSERT_TRUE(Play());
    engine::Ref<WoodhewCharacterController> hero(players->MainPlayer());
    Kill(hero.get());
    Step(40);  // the hero is falling: the animation ends before the screen is covered
    states->PushState<PauseState>();
    Step(30);
    pause->Resume();
    // No frame runs between Resume and this check, so the life is taken inside Resume itself.
    EXPECT_EQ(lifes.Value(), 2) << "resuming with the hero dead runs the death step";
    ASSERT_TRUE(Restarted(hero));
    Step(100);
    EXPECT_EQ(lifes.Value(), 2) << "the animation's end does not take another";

    // An instant kill of a dead hero changes nothing.
    hero.Reset(players->MainPlayer());
    Kill(hero.get());
    // Two kills with no frame between them must count as one death: lives go from 2 to 1.
    Kill(hero.get());
    ASSERT_TRUE(Restarted(hero));
    EXPECT_EQ(lifes.Value(), 1);
}

TEST_F(DeathPathTest, ANullHeroIsLoggedAndChangesNothing) {
    ASSERT_TRUE(Play());
    engine::LogCapture log;
    Gameplay().OnPlayerDied(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "OnPlayerDied:PlayerTransform is null!"));
    // Time enough for a wrongly started death to show up as a lost life or a blocked pause.
    Step(100);
    EXPECT_EQ(lifes.Value(), 3);
    EXPECT_TRUE(Gameplay().AllowPause());
}

TEST_F(DeathPathTest, APoppedBubbleBringsTheHeroBackAtTheBubbleOrBesideTheSurvivor) {
    ASSERT_TRUE(Play(true));
    ASSERT_NE(players->SecondPlayer(), nullptr);
    engine::Ref<WoodhewCharacterController> main(players->MainPlayer());

    // The second pass relies on the first having brought the second hero back, as it kills that
    // hero again.
    for (bool wallNear : {false, true}) {
        SCOPED_TRACE(wallNear ? "a wall near the bubble" : "open air");
        Kill(players->SecondPlayer());
        ASSERT_TRUE(StepUntil([&] { return Bubble() != nullptr; }));
        EXPECT_EQ(players->SecondPlayer(), nullptr);
        BubbleCharacter* bubble = Bubble();
        EXPECT_FALSE(bubble->IsMainPlayer());
        // Lets the bubble live for a while before its position is read. No frame runs from there
        // to the hit, so the hero can be compared with that exact point.
        Step(20);
        const engine::Vec3 at = bubble->transform().position();
        if (wallNear) {
            auto& wall = engine::GameObject::Create("wall");
            // The wall is centred 0.8 to the right and is 0.2 wide, so it covers 0.7 to 0.9 from
            // the bubble's centre: close enough to make the hero return beside the survivor.
            wall.transform().SetPosition(at + engine::Vec3{0.8f, 0, 0});
            wall.AddComponent<engine::BoxCollider2D>().SetSize({0.2f, 0.2f});
        }
        EXPECT_TRUE(bubble->TakeDamage(1, DamageSources::WoodhewAttack, &main->transform()));
        // The first hit has popped the bubble, so a second in the same frame is refused and cannot
        // bring back another hero.
        EXPECT_FALSE(bubble->TakeDamage(1, DamageSources::WoodhewAxe, &main->transform()));
        // The hero is back within the hit itself, before any frame runs.
        auto* back = players->SecondPlayer();
        ASSERT_NE(back, nullptr);
        const engine::Vec3 expected = wallNear ? main->transform().position() : at;
        EXPECT_FLOAT_EQ(back->transform().position().x, expected.x);
        EXPECT_FLOAT_EQ(back->transform().position().y, expected.y);
        // The popped bubble's object is gone only after a frame.
        Step();
        EXPECT_EQ(Bubble(), nullptr);
        EXPECT_EQ(players->SpawnedBubblesCount(), 0);
    }
    EXPECT_EQ(lifes.Value(), 3) << "a rescue costs no life";

    // The respawned hero's death is watched as well: both gone ends in a restart.
    Kill(players->SecondPlayer());
    ASSERT_TRUE(StepUntil([&] { return Bubble() != nullptr; }));
    // With the second hero in a bubble this leaves nobody alive to pop it, so the level restarts
    // for one life, not two.
    Kill(main.get());
    ASSERT_TRUE(Restarted(main));
    EXPECT_EQ(lifes.Value(), 2);
}

TEST_F(DeathPathTest, ResumingWhileTheFirstHeroIsInABubbleRestartsTheLevel) {
    ASSERT_TRUE(Play(true));
    engine::Ref<WoodhewCharacterController> main(players->MainPlayer());
    Kill(main.get());
    ASSERT_TRUE(StepUntil([&] { return Bubble() != nullptr; }));
    EXPECT_TRUE(Bubble()->IsMainPlayer());
    // The survivor could still rescue the first hero, so nothing has been charged yet.
    EXPECT_EQ(lifes.Value(), 3);
    states->PushState<PauseState>();
    pause->Resume();
    // Pause and resume run with no frame between them. Resume finds the first hero missing and
    // takes the life at once, although the second hero is alive.
    EXPECT_EQ(lifes.Value(), 2);
    ASSERT_TRUE(Restarted(main));
    EXPECT_NE(players->SecondPlayer(), nullptr) << "both heroes come back";
}

}  // namespace
}  // namespace flowtest
