/*
 * Checks a message bus that calls handlers by the type of the message. Tests subscribe handlers,
 * publish, and compare what the handlers noted down. They cover handlers that end with their
 * owner, handlers that change the subscriptions or publish again during a delivery, and handlers
 * that throw.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/messenger/Messenger.h"

namespace {

struct ScreenShown {
    std::string name;
};
struct Other {};

using enginetest::EngineFixture;
class MessengerTest : public EngineFixture {
protected:
    engine::Messenger bus;
};

TEST_F(MessengerTest, DeliversByTypeAndEndsWithTheOwner) {
    auto& owner = engine::GameObject::Create("Owner");
    std::vector<std::string> got;
    bus.Subscribe<ScreenShown>(&owner, [&](const ScreenShown& m) { got.push_back(m.name); });
    bool other = false;
    bus.Subscribe<Other>(nullptr, [&](const Other&) { other = true; });
    bus.Publish(ScreenShown{"Pause"});
    EXPECT_EQ(got, std::vector<std::string>{"Pause"});
    EXPECT_FALSE(other);
    engine::Destroy(&owner);
    // The destroyed owner is gone after this Step, and its handler with it, so "Map" reaches
    // nobody.
    Step();
    bus.Publish(ScreenShown{"Map"});
    EXPECT_EQ(got.size(), 1u);
    EXPECT_EQ(bus.SubscriberCount<ScreenShown>(), 0u);
}

TEST_F(MessengerTest, ChangesDuringDeliveryAreSafe) {
    std::vector<std::string> got;
    engine::Messenger::Token second = 0;
    bus.Subscribe<ScreenShown>(nullptr, [&](const ScreenShown& m) {
        got.push_back("first " + m.name);
        bus.Unsubscribe(second);  // removed before its turn: not called
        // A handler added during a delivery misses the message under way. The one added for "a"
        // hears only "nested", and the one added during "nested" hears neither.
        bus.Subscribe<ScreenShown>(nullptr, [&](const ScreenShown& n) { got.push_back("late " + n.name); });
        if (m.name == "a") bus.Publish(ScreenShown{"nested"});
    });
    second = bus.Subscribe<ScreenShown>(nullptr, [&](const ScreenShown& m) { got.push_back("second " + m.name); });
    bus.Publish(ScreenShown{"a"});
    EXPECT_EQ(got, (std::vector<std::string>{"first a", "first nested", "late nested"}));
}

TEST_F(MessengerTest, AThrowingHandlerDoesNotStopTheOthers) {
    engine::LogCapture log;
    int calls = 0;
    // Subscribed first, so the counting handler runs after the throw.
    bus.Subscribe<Other>(nullptr, [](const Other&) { throw std::runtime_error("handler failed"); });
    bus.Subscribe<Other>(nullptr, [&](const Other&) { ++calls; });
    bus.Publish(Other{});
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "handler failed"));
}

}  // namespace
