// The level's running services: the score reward every 5000 points, the animals counter and the
// wait of the level-complete sequence.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/di/Container.h"
#include "flow/level_runtime/GameStatsCounter.h"
#include "flow/level_runtime/LevelCompletedDirector.h"
#include "flow/level_runtime/ScoreRewardWatcher.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "foundation/model/GameModel.h"
#include "foundation/world_events/WorldSimulation.h"
#include "hero/woodhew/WoodhewHealth.h"
#include "foundation/world_events/events/LevelCompleted.h"
#include "flow/level_core/PlayerArrivedAtFinishedArea.h"

namespace {

using Game::CoreSystems::GameStatsCounter;
using Game::CoreSystems::ScoreRewardWatcher;
using Game::CoreSystems::ScoreSystem;
using QTools::Modules::ScriptableValues::IntValue;

// Wires a reward watcher to a model with 3 lives by way of a hand-made container. The order
// matters: the model is bound before Inject asks for it, and the watcher is injected before its
// first frame runs.
class ScoreRewardTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        lifes.SetValue(3);
        // The model refers to the fixture's own value object, so tests read the lives straight
        // from lifes.
        model.Lifes.Reset(&lifes);
        container.Bind<Game::Model::GameModel>().FromInstance(&model);
        watcher = &engine::GameObject::Create("Watcher", scene_).AddComponent<ScoreRewardWatcher>();
        container.Inject(*watcher);
        Step(1);
        score = ScoreSystem::Instance();
    }
    engine::di::Container container;
    Game::Model::GameModel model;
    IntValue lifes;
    ScoreRewardWatcher* watcher = nullptr;
    ScoreSystem* score = nullptr;
};

TEST_F(ScoreRewardTest, OneChangeGivesAtMostOneRewardAndTheNextCatchesUp) {
    IntValue points[2];
    for (auto& hp : points) {
        auto& hero = engine::GameObject::Create("Hero", scene_);
        // The hero stays inactive while its field is filled in, so the health component already
        // has its value object when it is switched on.
        hero.SetActive(false);
        auto& health = hero.AddComponent<Game::Gameplay::Characters::Woodhew::WoodhewHealth>();
        enginetest::SetFields(health, R"({"_healthPoints": "#hp"})", {{"hp", &hp}});
        hero.SetActive(true);
        hp.SetValue(-2);
    }
    // The score runs through 4990, 5010, 10010, 10011, 20011 and 20012. At 20011 the next reward
    // moves from 15000 to 20000 only, although the score has already passed that; the single point
    // after it then brings the seventh life and moves the threshold to 25000.
    const struct {
        int add;
        int lifes;
        int nextReward;
    } steps[] = {
        {4990, 3, 5000},   // below the first threshold
        {20, 4, 10000},    // 5010
        {5000, 5, 15000},  // 10010 in one step: one reward
        {1, 5, 15000},     // 10011: still below the next
        {10000, 6, 20000}, // 20011 passes two: one again
        {1, 7, 25000},     // the next change catches up
    };
    for (const auto& s : steps) {
        score->AddScore(s.add);
        SCOPED_TRACE(score->Score());
        EXPECT_EQ(lifes.Value(), s.lifes);
        EXPECT_EQ(watcher->NextReward(), s.nextReward);
        // Checked at the first reward alone, since later rewards come on top. Starting at -2, a
        // heal of 4 gives 2, whereas a value first raised to zero would give 4.
        if (score->Score() == 5010) {
            for (auto& hp : points) EXPECT_EQ(hp.Value(), 2) << "both heroes healed by 4";
        }
    }
    score->Reset();
    EXPECT_EQ(score->Score(), 0);
    EXPECT_EQ(watcher->NextReward(), 5000) << "a reset starts the rewards again";
    // Reaching the threshold exactly is enough. The reset took no lives away, so the 7 from the
    // steps above become 8.
    score->AddScore(5000);
    EXPECT_EQ(lifes.Value(), 8);
}

TEST_F(ScoreRewardTest, TheAnimalsCounterRaisesBothEventsAndResets) {
    auto* counter = GameStatsCounter::Instance();
    std::vector<int> changed, increased;
    counter->OnAnimalCounterChanged += {&changed, [&](int n) { changed.push_back(n); }};
    counter->OnAnimalCounterIncreased += {&increased, [&](int n) { increased.push_back(n); }};
    counter->IncrementAnimalCounter();
    counter->IncrementAnimalCounter();
    // A reset reports the new value 0 as a change but not as an increase, which is why the two
    // recorded lists differ in their last entry.
    counter->Reset();
    EXPECT_EQ(counter->AnimalCounter(), 0);
    EXPECT_EQ(changed, (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(increased, (std::vector<int>{1, 2}));
}

class CompletionListener : public Game::Gameplay::WorldEvents::IWorldEventListener {
public:
    int completed = 0;
    void ProcessEvent(Game::Gameplay::WorldEvents::IWorldEvent&) override { ++completed; }
};

// The sequence waits the jingle's length minus 2 s, and not at all for a short jingle.
TEST_F(ScoreRewardTest, TheLevelCompleteSequenceWaitsTheJingleMinusTwoSeconds) {
    using Game::Gameplay::WorldEvents::WorldSimulation;
    using Game::Gameplay::WorldEvents::Events::LevelCompleted;
    // The delay is the length minus 2 s, held at zero: 4.5 gives 2.5, 2.0 gives 0, and 1.0 would
    // give -1 but gives 0 as well.
    const struct {
        float jingle;
        float delay;
    } cases[] = {{4.5f, 2.5f}, {2.0f, 0.0f}, {1.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jingle);
        WorldSimulation::Reset();
        CompletionListener listener;
        WorldSimulation::RegisterListener<LevelCompleted>(&listener);
        auto& go = engine::GameObject::Create("Director", scene_);
        auto& jingle = go.AddComponent<engine::audio::AudioSource>();
        // Silence at 1000 samples a second in one channel, so 4.5 s is 4500 samples.
        jingle.SetClip(engine::audio::AudioClip::Create(
            "jingle", std::vector<float>(static_cast<size_t>(c.jingle * 1000), 0.0f), 1, 1000));
        auto& director = go.AddComponent<Game::Gameplay::LevelCompletedDirector>();
        enginetest::SetFields(director, R"({"_jingleAudioSource": "#j"})", {{"j", &jingle}});
        EXPECT_NEAR(director.CompletionDelay(), c.delay, 1e-4);

        WorldSimulation::FireEvent(Game::Gameplay::LevelCore::PlayerArrivedAtFinishedArea(nullptr));
        // For the long jingle this runs about 120 frames, or 2.4 s, just short of the 2.5 s delay;
        // the ten frames further down add 0.2 s and pass it. Without a delay no frame runs here,
        // so the completion has to arrive within the FireEvent call itself.
        if (c.delay > 0) Step(static_cast<int>((c.delay - 0.1f) / 0.02f));
        EXPECT_EQ(listener.completed, c.delay > 0 ? 0 : 1);
        Step(10);
        EXPECT_EQ(listener.completed, 1) << "fired once";
        // The listener lives on the stack of this loop pass, so it must be unregistered before the
        // pass ends or the simulation would keep a dangling pointer.
        WorldSimulation::UnRegisterListener<LevelCompleted>(&listener);
        // Removed at once, so that this director is gone when the next case fires its arrival
        // event.
        engine::DestroyImmediate(&go);
    }
}

}  // namespace
