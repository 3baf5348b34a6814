// Where heroes come into a level (start point, checkpoint, neither), which character each player
// gets, and what leaving the level does to the slots.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/level_core/Checkpoint.h"
#include "flow/level_core/LevelStartingPoint.h"
#include "flow/players/PlayersController.h"
#include "flow/properties/PrefabProperties.h"
#include "foundation/model/GameModel.h"
#include "foundation/world_events/WorldSimulation.h"
#include "hero/characters/BubbleCharacter.h"
#include "hero/input/IIsInputPlayer.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewHealth.h"

namespace {

using Game::Character;
using Game::CoreSystems::PlayerDestroyed;
using Game::CoreSystems::PlayersController;
using Game::Gameplay::WorldEvents::IWorldEvent;
using Game::Gameplay::WorldEvents::WorldSimulation;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;
using QTools::Modules::ScriptableValues::IntValue;

// Runs a PlayersController built by hand: its prefabs are set through its fields, and a container
// gives it a model, a cameras manager and an input manager. A test lays out start points and
// checkpoints, sets the checkpoint index or the chosen character in the model, and only then
// spawns heroes, since the spawn depends on all of these. It then compares positions, slots and
// answers about who is alive. PlayerDestroyed events arrive through WorldSimulation at a listener
// that keeps their MainPlayer flags in order of arrival, which shows which removals were
// announced.
struct DestroyedListener : Game::Gameplay::WorldEvents::IWorldEventListener {
    std::vector<bool> mainFlags;
    // The cast is unchecked; it holds because the fixture registers this listener for
    // PlayerDestroyed alone.
    void ProcessEvent(IWorldEvent& e) override { mainFlags.push_back(static_cast<PlayerDestroyed&>(e).MainPlayer); }
};

class PlayersControllerTest : public enginetest::EngineFixture {
protected:
    // The controller gets its prefabs and its injected dependencies before any test spawns with
    // it. The listener is registered after WorldSimulation::Reset, so that it starts on a fresh
    // simulation.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::physics::Install(engine::Engine::Get());
        engine::PhysicsLayers::ResetToDefault();
        WorldSimulation::Reset();
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
        // -1 means that no checkpoint is stored, so heroes begin at the start point unless a test
        // sets another index.
        checkpointIndex.SetValue(-1);
        // The model refers to the fixture's own value, so a later checkpointIndex.SetValue in a
        // test reaches the controller without touching the model again.
        model.CheckPointIndex.Reset(&checkpointIndex);
        bubble = &engine::GameObject::CreateTemplate("Bubble");
        bubble->AddComponent<Game::Gameplay::Characters::BubbleCharacter>();

        auto& go = engine::GameObject::Create("PlayersController", scene_);
        players = &go.AddComponent<PlayersController>();
        // The "#" names in the JSON are looked up in the table that follows: "#bear" becomes the
        // template loaded from Bear.template.json, "#bubble" the one created above.
        enginetest::SetFields(*players,
                              R"({"_woodhewPrefab": "#woodhew", "_bearPrefab": "#bear", "_bubbleCharacterPrefab": "#bubble"})",
                              {{"woodhew", engine::Content::LoadTemplate("Templates/Woodhew.template.json")},
                               {"bear", engine::Content::LoadTemplate("Templates/Bear.template.json")},
                               {"bubble", bubble}});
        // The bindings must be in place before Inject, which fills the controller from them.
        container.Bind<Game::Model::GameModel>().FromInstance(&model);
        container.Bind<Game::Cameras::VirtualCamerasManager>().FromInstance(
            &engine::GameObject::Create("Cameras", scene_).AddComponent<Game::Cameras::VirtualCamerasManager>());
        container.Bind<Game::InputPlayersManager>().FromInstance(
            &engine::GameObject::Create("Input", scene_).AddComponent<Game::InputPlayersManager>());
        container.Inject(*players);
        WorldSimulation::RegisterListener<PlayerDestroyed>(&destroyed);
    }
    void TearDown() override {
        // This runs while the registered listener, a member of this fixture, still exists.
        WorldSimulation::Reset();
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
    void StartPoint(float x, float y) {
        auto& g = engine::GameObject::Create("Start", scene_);
        g.transform().SetPosition({x, y, 0});
        g.AddComponent<Game::Gameplay::LevelCore::LevelStartingPoint>();
    }
    // The index reaches the checkpoint as level data does, as text under the key
    // "checkpoint_index" in its PrefabProperties, so the parsing of that entry is part of what the
    // tests cover.
    void CheckpointAt(int index, float x) {
        engine::GameObject& g = engine::Instantiate(*engine::Content::LoadTemplate("Templates/Checkpoint.template.json"));
        g.transform().SetPosition({x, 0, 0});
        auto entry = std::make_shared<KeyValue>();
        entry->Key = "checkpoint_index";
        entry->ValueType = KeyValue::ValueTypes::Integer;
        entry->Value = std::to_string(index);
        g.GetComponent<Game::Gameplay::Common::PrefabProperties>()->SetKeyValues({entry});
    }
    // A missing transform becomes a position that no case expects, so the comparison fails with a
    // readable value and null is not dereferenced.
    static engine::Vec3 At(engine::Transform* t) { return t ? t->position() : engine::Vec3{-999, -999, -999}; }
    static Game::Gameplay::Characters::Woodhew::WoodhewHealth& Health(PlayersController::Hero* hero) {
        return *hero->Health();
    }

    engine::di::Container container;
    Game::Model::GameModel model;
    IntValue checkpointIndex;
    engine::GameObject* bubble = nullptr;
    PlayersController* players = nullptr;
    DestroyedListener destroyed;
};

TEST_F(PlayersControllerTest, TheFirstHeroStartsAtTheStartPointOrTheStoredCheckpointTheSecondBesideIt) {
    // An index that matches no checkpoint does not fall back to the start point: with 7 stored and
    // checkpoints 0, 1 and 2 in the level, the hero lands at the origin although a start point
    // stands at (3, 2), and no starting point error is logged. The error belongs to index -1
    // without a start point, which also ends at the origin.
    struct Case {
        const char* what;
        bool startPoint;
        int checkpoint;
        engine::Vec3 main;
        bool error;
    } cases[] = {
        {"fresh start", true, -1, {3, 2, 0}, false},
        {"checkpoint 1 of 0, 1, 2", true, 1, {20, 0, 0}, false},
        {"no start point", false, -1, {0, 0, 0}, true},
        {"a checkpoint the level lacks", true, 7, {0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.startPoint) StartPoint(3, 2);
        // The checkpoints stand at x = 10, 20 and 30, so index 1 puts the hero at 20.
        for (int i = 0; i < 3; ++i) CheckpointAt(i, 10.0f * (i + 1));
        checkpointIndex.SetValue(c.checkpoint);
        engine::LogCapture log;
        engine::Transform* main = players->SpawnMainPlayer(engine::input::Input::GetPlayer(0));
        engine::Transform* second = players->SpawnSecondPlayer(engine::input::Input::GetPlayer(1));
        EXPECT_EQ(At(main), c.main);
        // The second hero stands half a unit to the right of the first wherever that one came in,
        // for example at (3.5, 2, 0) on a fresh start.
        EXPECT_EQ(At(second), (c.main + engine::Vec3{0.5f, 0, 0}));
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, "couldn't find starting point!"), c.error);
        players->DestroyPlayers();
        // Each case may find only its own level: a start point left over from the case before
        // would hide the error expected for "no start point".
        for (auto* g : engine::AllSceneObjects(true))
            if (g->GetComponent<Game::Gameplay::LevelCore::LevelStartingPoint>() ||
                g->GetComponent<Game::Gameplay::LevelCore::Checkpoint>())
                engine::DestroyImmediate(g);
        Step();
    }
}

TEST_F(PlayersControllerTest, TheSecondPlayerPlaysTheOtherCharacterAndStartsLikeTheFirstWhenAlone) {
    StartPoint(4, 1);
    // With no choice made (None) the first player gets Woodhew, as if it had been chosen; the
    // second gets whichever character the first does not play.
    struct Case {
        Character chosen;
        const char* main;
        const char* second;
    } cases[] = {{Character::None, "Woodhew", "Bear"}, {Character::Woodhew, "Woodhew", "Bear"}, {Character::Bear, "Bear", "Woodhew"}};
    for (const Case& c : cases) {
        model.MainPlayerCharacter = c.chosen;
        // Heroes can be spawned without an input player, so null is enough where input plays no
        // part.
        players->SpawnMainPlayer(nullptr);
        players->SpawnSecondPlayer(nullptr);
        ASSERT_NE(players->MainPlayer(), nullptr);
        ASSERT_NE(players->SecondPlayer(), nullptr);
        // The check asks only that the object's name contains the character's name, so a suffix or
        // prefix on the instance does not matter.
        EXPECT_NE(players->MainPlayer()->gameObject().name().find(c.main), std::string::npos);
        EXPECT_NE(players->SecondPlayer()->gameObject().name().find(c.second), std::string::npos);
        EXPECT_TRUE(players->MainPlayer()->IsMainPlayer());
        EXPECT_FALSE(players->SecondPlayer()->IsMainPlayer());
        players->DestroyPlayers();
    }
    // The last DestroyPlayers emptied both slots, so there is no first hero to stand beside and
    // the half unit offset is not applied: x is 4, not 4.5.
    engine::Transform* alone = players->SpawnSecondPlayer(nullptr);
    EXPECT_EQ(At(alone), (engine::Vec3{4, 1, 0})) << "no first hero: the start point";
    EXPECT_TRUE(players->HasSecondPlayer());
    // An empty first slot is left out of the list and does not appear as null.
    EXPECT_EQ(players->PlayersTransforms(), (std::vector<engine::Transform*>{alone}));
}

TEST_F(PlayersControllerTest, SlotsAliveAnswersFreezingAndLeaving) {
    StartPoint(0, 0);
    engine::Transform* main = players->SpawnMainPlayer(nullptr);
    engine::Transform* second = players->SpawnSecondPlayer(nullptr);
    EXPECT_EQ(players->PlayersTransforms(), (std::vector<engine::Transform*>{main, second}));
    players->FreezePlayers(true);
    EXPECT_TRUE(players->MainPlayer()->Freeze());
    EXPECT_TRUE(players->SecondPlayer()->Freeze());

    // Death and removal are separate: this damage kills the first hero but leaves the slot filled,
    // so its position can still be asked for while the alive answers pass on to the second.
    Health(players->MainPlayer()).TakeDamage(99999, Game::Gameplay::Characters::DamageSources::Unknown, nullptr);
    EXPECT_TRUE(players->AnyPlayerAlive());
    EXPECT_EQ(players->CurrentAlivePlayer(), second) << "the first hero is present but dead";
    engine::Vec3 position;
    EXPECT_TRUE(players->TryGetMainPlayerPosition(position)) << "alive or not";

    players->DestroyPlayer(second);
    EXPECT_EQ(players->SecondPlayer(), nullptr);
    // The first hero still fills its slot here, but being dead it does not count.
    EXPECT_FALSE(players->AnyPlayerAlive());
    EXPECT_EQ(players->CurrentAlivePlayer(), nullptr);
    players->DestroyPlayer(main);
    // Only now, with the slot itself empty, does the position query fail.
    EXPECT_FALSE(players->TryGetMainPlayerPosition(position));
    auto& stranger = engine::GameObject::Create("Stranger", scene_);
    players->DestroyPlayer(&stranger.transform());
    players->DestroyPlayer(nullptr);
    // Four DestroyPlayer calls gave three flags: false for the second hero, true for the first,
    // and one more false from the last two calls, with the stranger and with null. An event with
    // MainPlayer false is therefore no proof that a second hero was removed.
    EXPECT_EQ(destroyed.mainFlags, (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(players->PlayersTransforms().empty());
}

TEST_F(PlayersControllerTest, BubblesKnowTheirPlayerAndGoWithTheHeroes) {
    StartPoint(0, 0);
    players->SpawnMainPlayer(nullptr);
    auto* forMain = players->SpawnBubble(true);
    // A bubble for the second player can be made although no second hero was spawned.
    auto* forSecond = players->SpawnBubble(false);
    ASSERT_TRUE(forMain && forSecond);
    EXPECT_TRUE(forMain->IsMainPlayer());
    EXPECT_FALSE(forSecond->IsMainPlayer());
    EXPECT_EQ(players->SpawnedBubblesCount(), 2);
    players->DestroyBubble(forSecond);
    EXPECT_EQ(players->SpawnedBubblesCount(), 1);

    // The Ref can be tested after its object is destroyed, which the plain pointer forMain does
    // not allow.
    engine::Ref<engine::GameObject> left(&forMain->gameObject());
    players->DestroyPlayers();
    EXPECT_EQ(players->SpawnedBubblesCount(), 0);
    EXPECT_EQ(players->MainPlayer(), nullptr);
    // The slots and the bubble count are cleared as soon as DestroyPlayers returns, but the object
    // itself is checked only after a step.
    Step();
    EXPECT_FALSE(left) << "the bubble is destroyed too";
    EXPECT_TRUE(destroyed.mainFlags.empty()) << "no event for the whole clean-up";
}

}  // namespace
