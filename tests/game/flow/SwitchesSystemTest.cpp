// The switch record that outlives a respawn: what it keeps, what the restore replays and in which
// order, and who hears it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "flow/level_runtime/SwitchesSystem.h"

namespace {

using Game::Gameplay::SwitchesSystem;

class SwitchesSystemTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        switches_ = &engine::GameObject::Create("Switches").AddComponent<SwitchesSystem>();
    }
    SwitchesSystem* switches_ = nullptr;
    std::vector<std::string> heard;
    void Listen(const std::string& id, bool onceOnEnable = false) {
        switches_->Subscribe(
            id, [this, id] { heard.push_back(id + " on"); }, [this, id] { heard.push_back(id + " off"); },
            onceOnEnable, false);
    }
};

TEST_F(SwitchesSystemTest, TheRecordKeepsTheLastStateOfEachSwitch) {
    switches_->EnableSwitch("door");
    switches_->EnableSwitch("gate");
    switches_->DisableSwitch("gate");
    EXPECT_TRUE(switches_->GetSavedState("door"));
    EXPECT_FALSE(switches_->GetSavedState("gate")) << "on, then off";
    EXPECT_FALSE(switches_->GetSavedState("never"));
    EXPECT_FALSE(switches_->GetSavedState("Door")) << "ids compare exactly";
}

TEST_F(SwitchesSystemTest, RestoreReplaysTheSwitchesOnInTheOrderFirstRecorded) {
    switches_->EnableSwitch("b");
    switches_->EnableSwitch("a");
    switches_->DisableSwitch("c");
    switches_->DisableSwitch("b");
    switches_->EnableSwitch("b");  // keeps its first place
    for (const char* id : {"a", "b", "c"}) Listen(id);
    switches_->RestoreSwitchesState();
    EXPECT_EQ(heard, (std::vector<std::string>{"b on", "a on"}));

    heard.clear();
    switches_->ClearSavedState();
    switches_->RestoreSwitchesState();
    EXPECT_TRUE(heard.empty()) << "a fresh start replays nothing";
}

TEST_F(SwitchesSystemTest, SubscribersHearLaterChangesLastFirstAndOneShotsOnce) {
    switches_->EnableSwitch("door");
    Listen("door", true);
    Listen("door");
    EXPECT_TRUE(heard.empty()) << "nothing is replayed to a new subscriber";
    switches_->EnableSwitch("door");
    switches_->EnableSwitch("door");
    EXPECT_EQ(heard, (std::vector<std::string>{"door on", "door on", "door on"}))
        << "last subscriber first; the one-shot heard only the first";
    EXPECT_EQ(switches_->SubscribersCount(), 1u);
}

TEST_F(SwitchesSystemTest, ALevelLoadDropsTheSubscribersButKeepsTheRecord) {
    Listen("door");
    switches_->EnableSwitch("door");
    engine::Scene& level = engine::SceneManager::Get().CreateScene("Level");
    engine::SceneManager::Get().sceneLoaded.Invoke(level, engine::LoadSceneMode::Additive);
    EXPECT_EQ(switches_->SubscribersCount(), 0u);
    EXPECT_TRUE(switches_->GetSavedState("door"));
}

}  // namespace

namespace {

// Callbacks that change the subscriber list during a walk: each subscriber present at the start is
// called once, none is skipped, and one added meanwhile waits for the next change.
TEST_F(SwitchesSystemTest, CallbacksThatChangeTheListNeitherSkipNorRepeat) {
    std::vector<std::string> order;
    switches_->Subscribe("door", [&] { order.push_back("first"); }, {}, false, false);
    switches_->Subscribe("door", [&] { order.push_back("second"); }, {}, false, false);
    switches_->Subscribe(
        "door",
        [&] {
            order.push_back("third");
            switches_->UnSubscribeAll();  // drops the ones not yet called
            switches_->Subscribe("door", [&] { order.push_back("late"); }, {}, false, false);
        },
        {}, true, false);
    switches_->EnableSwitch("door");
    EXPECT_EQ(order, (std::vector<std::string>{"third"}));

    order.clear();
    switches_->Subscribe("door", [&] { order.push_back("one-shot"); }, {}, true, false);
    switches_->Subscribe(
        "door", [&] { order.push_back("switcher"), switches_->EnableSwitch("door"); }, {}, true, false);
    switches_->EnableSwitch("door");
    // The switcher's inner walk reaches the one-shot and "late"; the outer walk then skips the
    // one-shot that is gone and calls "late" once more as its own turn.
    EXPECT_EQ(order, (std::vector<std::string>{"switcher", "one-shot", "late", "late"}));
    EXPECT_EQ(switches_->SubscribersCount(), 1u);
}

}  // namespace
