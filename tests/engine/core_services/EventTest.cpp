/*
 * Exercises Event: subscribing, removing by key, raising, changing the handlers during a raise,
 * exceptions and reference arguments. A subscription is identified by an object and method, a free
 * function, or an owner address with an optional number. In the fixture cases most handlers write
 * to a shared journal, which Raise empties before it invokes the event, so each comparison sees
 * the calls of one raise in order.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace {

using engine::Event;
using engine::HandlerKey;
using engine::LogCapture;
using engine::LogLevel;

// Writes what it receives into a shared journal.
struct Listener {
    std::string name;
    // Not owned; the fixture points it at its own journal.
    std::vector<std::string>* journal;
    void OnValue(int v) { journal->push_back(name + std::to_string(v)); }
    void OnOther(int v) { journal->push_back(name + "-other" + std::to_string(v)); }
    void OnConst(int v) const { journal->push_back(name + "-const" + std::to_string(v)); }
};

// A free function has no object to carry the journal, so a test must set this before it raises an
// event with FreeHandler in it.
std::vector<std::string>* freeJournal = nullptr;
void FreeHandler(int v) { freeJournal->push_back("free" + std::to_string(v)); }

class EventTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    Listener a{"a", &journal};
    Listener b{"b", &journal};
    Event<int> event;

    // Returns a copy, so a later raise does not alter a result already taken.
    std::vector<std::string> Raise(int v) {
        journal.clear();
        event.Invoke(v);
        return journal;
    }
};

using Calls = std::vector<std::string>;

TEST_F(EventTest, HandlersRunInSubscriptionOrderAndCompareByObjectAndMethod) {
    freeJournal = &journal;
    event += {&a, &Listener::OnValue};
    event += {&b, &Listener::OnValue};
    event += {&a, &Listener::OnOther};
    // The cast gives a pointer to const, to go with the const method.
    event += {static_cast<const Listener*>(&b), &Listener::OnConst};
    event += &FreeHandler;
    EXPECT_EQ(Raise(1), (Calls{"a1", "b1", "a-other1", "b-const1", "free1"}));
    EXPECT_EQ(event.Count(), 5u);

    // Only the exact pair is removed: same method of another object, or another method, stays.
    event -= {&a, &Listener::OnValue};
    EXPECT_EQ(Raise(2), (Calls{"b2", "a-other2", "b-const2", "free2"}));
    event -= {static_cast<const Listener*>(&b), &Listener::OnConst};
    event -= &FreeHandler;
    EXPECT_EQ(Raise(3), (Calls{"b3", "a-other3"}));

    EXPECT_FALSE(event.Unsubscribe(&a, &Listener::OnValue));  // absent: nothing happens
    EXPECT_EQ(event.Count(), 2u);
}

TEST_F(EventTest, UnsubscribeRemovesTheLatestOfEqualSubscriptions) {
    event.Subscribe(&a, &Listener::OnValue);
    event.Subscribe(&b, &Listener::OnValue);
    event.Subscribe(&a, &Listener::OnValue);
    // The order was a, b, a. Taking out the last leaves a1, b1; taking out the first would have
    // given b1, a1.
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_EQ(Raise(1), (Calls{"a1", "b1"}));  // the first one is still in its place
    EXPECT_TRUE(event.Unsubscribe(&a, &Listener::OnValue));
    EXPECT_EQ(Raise(2), (Calls{"b2"}));

    // A function keyed by its owner: the key decides, not the function.
    int tag = 0;
    event += {&tag, [this](int v) { journal.push_back("first" + std::to_string(v)); }};
    event += {&tag, [this](int v) { journal.push_back("second" + std::to_string(v)); }};
    // The number is part of the key, so this one is distinct from the two keyed by the address
    // alone.
    event += {HandlerKey(&tag, 7), [this](int v) { journal.push_back("tagged" + std::to_string(v)); }};
    // No function is needed to remove by owner. Of the two equal keys the later one, "second",
    // goes, and the one with number 7 stays.
    event -= {&tag, nullptr};
    EXPECT_EQ(Raise(3), (Calls{"b3", "first3", "tagged3"}));
    event.Unsubscribe(HandlerKey(&tag, 7));
    EXPECT_EQ(Raise(4), (Calls{"b4", "first4"}));
}

TEST_F(EventTest, ChangesDuringARaise) {
    // A handler that removes a later one: the later one is not called, even in this raise.
    event += {&journal, [this](int) {
                  journal.push_back("remover");
                  event.Unsubscribe(&b, &Listener::OnValue);
              }};
    event += {&b, &Listener::OnValue};
    EXPECT_EQ(Raise(1), (Calls{"remover"}));
    event.Clear();

    // A handler that adds one: the new one first runs at the next raise.
    bool added = false;
    // The flag keeps later raises from adding a again; its address also serves as the key.
    event += {&added, [&](int) {
                  if (!added) event += {&a, &Listener::OnValue};
                  added = true;
              }};
    EXPECT_EQ(Raise(2), Calls{});
    EXPECT_EQ(Raise(3), (Calls{"a3"}));
    event.Clear();

    // A handler that removes itself, and one that clears the event.
    event += {&added, [&](int) {
                  journal.push_back("once");
                  event.Unsubscribe(HandlerKey(&added));
              }};
    event += {&a, &Listener::OnValue};
    EXPECT_EQ(Raise(4), (Calls{"once", "a4"}));
    EXPECT_EQ(Raise(5), (Calls{"a5"}));
    // The order is now a, the clearing handler, b. a has run by the time the event is cleared, and
    // b is never reached.
    event += {&journal, [&](int) { event.Clear(); }};
    event += {&b, &Listener::OnValue};
    EXPECT_EQ(Raise(6), (Calls{"a6"}));
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_EQ(Raise(7), Calls{});
}

TEST_F(EventTest, NestedRaiseSeesTheSameHandlers) {
    int depth = 0;
    // The depth counter allows one nested raise. The outer raise logs outer1, removes a and raises
    // 11, which logs outer11 and b11. Back in the outer raise, a is still skipped and b logs b1.
    event += {&depth, [&](int v) {
                  journal.push_back("outer" + std::to_string(v));
                  if (depth++ == 0) {
                      event.Unsubscribe(&a, &Listener::OnValue);
                      event.Invoke(v + 10);
                  }
              }};
    event += {&a, &Listener::OnValue};
    event += {&b, &Listener::OnValue};
    EXPECT_EQ(Raise(1), (Calls{"outer1", "outer11", "b11", "b1"}));
    EXPECT_EQ(event.Count(), 2u);
}

// Covers both kinds of throw: a std::exception is logged with its text, and a thrown int, which
// has none, as an unknown exception. In both cases the next handler runs.
TEST_F(EventTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    LogCapture log;
    event += {&journal, [](int) { throw std::runtime_error("boom in handler"); }};
    event += {&a, &Listener::OnValue};
    event += {&log, [](int) { throw 42; }};
    event += {&b, &Listener::OnValue};
    EXPECT_EQ(Raise(1), (Calls{"a1", "b1"}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom in handler"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown exception"));
}

TEST(EventArgsTest, ReferenceArgumentsReachTheHandlers) {
    Event<std::string&, int> event;
    // Handlers share the caller's string: this one makes "hi!!", and the next one appends to that.
    event += {&event, [](std::string& s, int n) { s.append(n, '!'); }};
    // A null owner is accepted, and the handler is called like the others.
    event += {nullptr, [](std::string& s, int) { s += "?"; }};
    std::string text = "hi";
    event.Invoke(text, 2);
    EXPECT_EQ(text, "hi!!?");
    EXPECT_FALSE(event.Empty());
}

}  // namespace
