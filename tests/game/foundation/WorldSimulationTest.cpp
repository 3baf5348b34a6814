/*
 * Checks a static event bus: which listeners an event reaches, in what order, and when queued
 * events go out. Test listeners append their names to one shared list, and the tests compare that
 * list with the expected sequence. Bus and list both outlive a single test, so the fixture resets
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Objects.h"
#include "foundation/world_events/WorldSimulation.h"

namespace {

using namespace Game::Gameplay::WorldEvents;
using enginetest::EngineFixture;

struct LevelCompleted : IWorldEvent {};
struct Explosion : IWorldEvent {
    int power = 0;
};

std::vector<std::string> calls;

struct Listener : IWorldEventListener {
    std::string name;
    std::function<void(IWorldEvent&)> extra;
    explicit Listener(std::string n) : name(std::move(n)) {}
    void ProcessEvent(IWorldEvent& e) override {
        calls.push_back(name);
        // The extra action runs after the name is recorded, so calls it sets off appear later in
        // the list.
        if (extra) extra(e);
    }
};

struct ComponentListener : engine::Behaviour, IWorldEventListener {
    void ProcessEvent(IWorldEvent&) override { calls.push_back("component"); }
};

class Bus : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        WorldSimulation::Reset();
        calls.clear();
    }
    void TearDown() override {
        // Listeners local to a test are gone by now, so the bus must forget its pointers to them
        // before another event fires.
        WorldSimulation::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(Bus, LastRegisteredFirstByExactClassWithDuplicates) {
    Listener a("A"), b("B"), c("C"), base("base");
    WorldSimulation::RegisterListener<LevelCompleted>(&a);
    WorldSimulation::RegisterListener<LevelCompleted>(&b);
    WorldSimulation::RegisterListener<LevelCompleted>(&c);
    WorldSimulation::RegisterListener<LevelCompleted>(&a);
    WorldSimulation::RegisterListener<IWorldEvent>(&base);
    WorldSimulation::FireEvent<LevelCompleted>();
    // The list A, B, C, A is walked from its end, and A is called once per registration. The
    // listener for the base interface stays silent, since events are looked up by their exact
    // class.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C", "B", "A"}));
    calls.clear();
    WorldSimulation::UnRegisterListener<LevelCompleted>(&a);  // the first occurrence
    WorldSimulation::UnRegisterListener<Explosion>(&a);       // never had a list: nothing
    WorldSimulation::FireEvent<LevelCompleted>();
    // Removing the first A leaves B, C, A, which is walked as A, C, B. Had the last one gone, the
    // result would be C, B, A.
    EXPECT_EQ(calls, (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(Bus, NestedFiresCompleteFirstAndSelfRemovalKeepsTheWalk) {
    Listener early("early"), firer("firer"), late("late"), boom("boom");
    // The walk starts at index 1 with firer. Its removal leaves early at index 0, boom runs to
    // completion inside the nested fire, and late lands at index 1, which the walk has already
    // passed. It moves on to early, so late misses this event.
    firer.extra = [&](IWorldEvent&) {
        WorldSimulation::UnRegisterListener<LevelCompleted>(&firer);
        WorldSimulation::FireEvent<Explosion>();
        WorldSimulation::RegisterListener<LevelCompleted>(&late);  // behind the walk
    };
    WorldSimulation::RegisterListener<LevelCompleted>(&early);
    WorldSimulation::RegisterListener<LevelCompleted>(&firer);
    WorldSimulation::RegisterListener<Explosion>(&boom);
    WorldSimulation::FireEvent<LevelCompleted>();
    EXPECT_EQ(calls, (std::vector<std::string>{"firer", "boom", "early"}));
}

TEST_F(Bus, QueuedEventsWaitForTheirDelay) {
    Listener a("A");
    WorldSimulation::RegisterListener<Explosion>(&a);
    WorldSimulation::QueueEvent(Explosion{}, 0.5f);
    // A zero delay still goes through the queue and is not delivered at once.
    WorldSimulation::QueueEvent(Explosion{}, 0.0f);
    EXPECT_TRUE(calls.empty());
    // Binary fractions, so the sums are exact.
    WorldSimulation::Tick(0.25f);
    EXPECT_EQ(calls.size(), 1u);  // the zero delay, at the next tick
    WorldSimulation::Tick(0.125f);
    EXPECT_EQ(calls.size(), 1u);
    // The ticks now add up to 0.25 + 0.125 + 0.125 = 0.5, and reaching the delay exactly is enough
    // to fire.
    WorldSimulation::Tick(0.125f);
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(WorldSimulation::QueuedCount(), 0u);
}

TEST_F(Bus, ADestroyedComponentListenerIsDroppedNotCalled) {
    auto& go = engine::GameObject::Create("L");
    auto& l = go.AddComponent<ComponentListener>();
    WorldSimulation::RegisterListener<LevelCompleted>(&l);
    WorldSimulation::FireEvent<LevelCompleted>();
    engine::Destroy(&go);
    Step();
    // The second fire adds no call, and the count below shows that the dead entry has left the
    // list and was not just passed over.
    WorldSimulation::FireEvent<LevelCompleted>();
    EXPECT_EQ(calls, std::vector<std::string>{"component"});
    EXPECT_EQ(WorldSimulation::ListenerCount(typeid(LevelCompleted)), 0u);
}

}  // namespace
