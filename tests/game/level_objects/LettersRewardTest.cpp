// The letters reward: the sixth letter brings the scream and the pop-up, heals each hero by 4 and
// adds a life; a level that wants it gets an arcade cabinet dropped on the ground under the hero;
// the reward area shows its reward only to a hero who has all six.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "LevelObjectsFixture.h"
#include "engine/core/DesignerFields.h"
#include "flow/players/PlayersController.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/HewingLettersCollected.h"
#include "hero/woodhew/WoodhewHealth.h"
#include "level_objects/hewing_letters/CollectedLettersReward.h"
#include "level_objects/hewing_letters/HewingLettersRewardSystem.h"
#include "level_objects/hewing_letters/HewingLettersSystem.h"

namespace levelobjectstest {
namespace {

using Game::CoreSystems::PlayersController;
using Game::Gameplay::CollectedLettersReward;
using Game::Gameplay::HewingLetters::HewingLettersRewardSystem;
using Game::Gameplay::HewingLetters::HewingLettersSystem;
using Game::Gameplay::WorldEvents::WorldSimulation;
using Game::Gameplay::WorldEvents::Events::HewingLettersCollected;

// Found only through the Fixtures link that SetUp adds to the content folder.
constexpr const char* kCabinet = "Fixtures/ArcadeCabinet.template.json";

class LettersRewardTest : public LevelObjectsFixture {
protected:
    // Builds a content folder in the test's own directory out of links, then starts Content again
    // on it. The order matters: the base SetUp has already loaded `model_` from the earlier
    // content, so after Reset it must be loaded anew, before the tests and the reward share it.
    void SetUp() override {
        LevelObjectsFixture::SetUp();
        // The shipped content with the fixture cabinet beside it, as a level would name one.
        const std::filesystem::path content = dir_ / "content";
        std::filesystem::create_directories(content);
        for (const auto& entry : std::filesystem::directory_iterator(WOODHEW_CONTENT_DIR))
            std::filesystem::create_symlink(entry.path(), content / entry.path().filename());
        std::filesystem::create_directory_symlink(std::filesystem::path(WOODHEW_FIXTURES_DIR) / "level_objects",
                                                  content / "Fixtures");
        engine::Content::Reset();
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(content.string(), error)) << error;
        model_ = engine::Content::Load<Game::Model::GameModel>("Data/GameModel.asset.json");
        players_ = &engine::GameObject::Create("players").AddComponent<PlayersController>();
        // Bound here so that Reward can inject it; a reward created before this line would find no
        // players.
        container_.Bind<PlayersController>().FromInstance(players_);
        // A known start, against which the tests read 3 as one life added and 2 as no reward.
        model_->Lifes->SetValue(2);
    }
    // Creates the reward system with its fields given as JSON, in which "#model" and "#cabinet"
    // stand for the two objects passed beside it. An entry that the JSON does not mention is
    // simply not used. Injection comes last, before the caller fires the event.
    HewingLettersRewardSystem& Reward(const std::string& fields) {
        auto& reward = engine::GameObject::Create("reward").AddComponent<HewingLettersRewardSystem>();
        enginetest::SetFields(reward, fields, {{"model", model_}, {"cabinet", engine::Content::LoadTemplate(kCabinet)}});
        container_.Inject(reward);
        return reward;
    }
    PlayersController* players_ = nullptr;
};

TEST_F(LettersRewardTest, TheSixthLetterHealsEveryHeroAddsALifeAndCelebrates) {
    Tiles(-10, 10, 0);
    auto& hero = Hero("Woodhew", {0, 0});
    auto& bear = Hero("Bear", {2, 0});
    players_->SetMainPlayer(&hero);
    players_->SetSecondPlayer(&bear);
    Reward(R"({"_gameModel": "#model"})");
    Step();
    // Both heroes lose 3 points so that the heal has something to restore.
    for (auto* h : {&hero, &bear}) h->Health()->TakeDamage(3, Game::Gameplay::Characters::DamageSources::Unknown, nullptr);
    const int hurt = hero.Health()->HealthPoints();
    engine::LogCapture log;
    // The event is handled inside this call; the checks below run without a Step in between.
    WorldSimulation::FireEvent<HewingLettersCollected>();
    // The heal is 4 but health stops at 4: with 1 point left, min(1 + 4, 4) = 4.
    EXPECT_EQ(hero.Health()->HealthPoints(), std::min(hurt + 4, 4));
    EXPECT_EQ(bear.Health()->HealthPoints(), hero.Health()->HealthPoints());
    EXPECT_EQ(model_->Lifes->Value(), 3);
    EXPECT_TRUE(log.Contains("showing reward animation"));
    EXPECT_TRUE(log.Contains("showing woodhew scream"));
}

// No main player is set, so there is no hero to place the reward at. The system logs an error and
// stops before adding the life.
TEST_F(LettersRewardTest, WithoutALivingHeroThereIsNoReward) {
    Reward(R"({"_gameModel": "#model"})");
    engine::LogCapture log;
    WorldSimulation::FireEvent<HewingLettersCollected>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "couldn't get player transform"));
    EXPECT_EQ(model_->Lifes->Value(), 2);
}

TEST_F(LettersRewardTest, TheCabinetLandsOnTheGroundUnderTheHeroOrTwoUnitsAboveHimOverNone) {
    Tiles(-3, 3, 0);
    const struct {
        // The ground spans only -3 to 3. At x 0 its top is 0 and the cabinet's pivot rests 0.375
        // above it. At x 50 there is nothing below, so the cabinet stops two units above the hero:
        // 5 + 2 = 7.
        float x, heroY, restY;
    } cases[] = {{0, 0, 0.375f}, {50, 5, 7}};  // the fixture's sprite reaches 0.375 below its pivot
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        auto& hero = Hero("Woodhew", {c.x, c.heroY});
        players_->SetMainPlayer(&hero);
        Reward(R"({"_gameModel": "#model", "_spawnArcadeMachine": true, "_arcadeMachinePrefab": "#cabinet",
                   "_groundLayerMask": 1024})");
        Step();
        // The hero at x 50 has no ground and may have fallen during the Step; he is put back so
        // that the expected height is exact.
        hero.transform().SetPosition({c.x, c.heroY, 0});
        WorldSimulation::FireEvent<HewingLettersCollected>();
        engine::GameObject* cabinet = nullptr;
        for (auto* r : engine::FindObjectsOfType<engine::render::SpriteRenderer>())
            if (r->gameObject().name().find("ArcadeCabinet") != std::string::npos) cabinet = &r->gameObject();
        ASSERT_NE(cabinet, nullptr);
        // Read before any Step, so this is the starting height: 40.375 over the ground and 47 over
        // none.
        EXPECT_NEAR(cabinet->transform().position().y, c.restY + 40, 1e-3f) << "it starts 40 units up";
        // The drop takes 0.4 s; two more frames make sure that it has ended.
        Step(Frames(0.4f) + 2);
        EXPECT_NEAR(cabinet->transform().position().y, c.restY, 1e-3f);
        EXPECT_NEAR(cabinet->transform().position().x, c.x, 1e-3f);
        // This pass's reward object is left alive, so the world events are reset before the next
        // pass fires the same event.
        WorldSimulation::Reset();
        // The search above goes by name, so a cabinet left behind could be taken for the next
        // pass's one.
        engine::Destroy(cabinet);
        engine::Destroy(&hero.gameObject());
        Step();
    }
}

TEST_F(LettersRewardTest, TheRewardAreaDropsItsRewardOnlyForAHeroWithAllSixLetters) {
    auto& letters = engine::GameObject::Create("letters").AddComponent<HewingLettersSystem>();
    // Must come before Place, which injects the area from this container.
    container_.Bind<HewingLettersSystem>().FromInstance(&letters);
    engine::GameObject& area = Place("LettersReward", {0, 0});
    auto& reward = *area.GetComponent<CollectedLettersReward>();
    engine::Transform& shown = *area.transform().Find("Reward");
    // Taken while the reward is still hidden and at its resting place; the drop has to end here.
    const engine::Vec3 rest = shown.position();
    EXPECT_FALSE(shown.gameObject().activeSelf()) << "hidden at first";
    Tiles(-10, 10, 0);
    auto& hero = Hero("Woodhew", {-6, 0});
    Step(2);
    hero.transform().SetPosition({0, 0, 0});
    Step(2);
    EXPECT_FALSE(reward.AlreadyTriggered()) << "letters still missing";
    // Out and in again, so that the next move is a new entry, this time with all six letters.
    hero.transform().SetPosition({-6, 0, 0});
    Step(2);
    for (int i = 0; i < 6; ++i) letters.Collect(i);
    hero.transform().SetPosition({0, 0, 0});
    Step(2);
    ASSERT_TRUE(reward.AlreadyTriggered());
    EXPECT_TRUE(shown.gameObject().activeSelf());
    // Two frames into the fall it has lost less than 5 of its 15 units.
    EXPECT_GT(shown.position().y, rest.y + 10) << "dropping from 15 units up";
    Step(Frames(0.5f) + 2);
    EXPECT_NEAR(shown.position().y, rest.y, 1e-3f);
}

}  // namespace
}  // namespace levelobjectstest
