// Designer-wired events: calls through registered methods, with fixed or event arguments.

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

namespace contenttest {
namespace {

// Runs in a live scene but loads no content by itself; a test that needs files calls UseContent.
class PersistentEvents : public ContentFixture {
protected:
    // Each Mover sits on an object of its own, so one can be destroyed without the other.
    Mover& NewMover(const char* name) { return engine::GameObject::Create(name, scene_).AddComponent<Mover>(); }
};

// Each call names a method and fills the one argument slot which that method takes. Mover records
// its calls as text, so a single comparison checks the values and that the calls run in the order
// they were added.
TEST_F(PersistentEvents, PassesTheArgumentTheMethodTakes) {
    Mover& m = NewMover("m");
    auto& target = engine::GameObject::Create("target", scene_);
    engine::PersistentEvent e;
    e.AddCall(m, "Hit");
    e.AddCall(m, "SetCount").intArgument = 4;
    e.AddCall(m, "SetSpeed").floatArgument = 0.5f;
    e.AddCall(m, "SetLabel").stringArgument = "go";
    e.AddCall(m, "SetFlag").boolArgument = true;
    e.AddCall(m, "Follow").objectArgument.Reset(&target);
    // The target has no Mover: this call goes to a method of the GameObject itself, and its effect
    // is checked through activeSelf.
    e.AddCall(target, "SetActive").boolArgument = false;
    e.Invoke();
    EXPECT_EQ(m.calls, (std::vector<std::string>{"Hit", "SetCount 4", "SetSpeed 0.500000", "SetLabel go", "SetFlag true",
                                                 "Follow target"}));
    EXPECT_FALSE(target.activeSelf());
}

// The first call asks for the event's argument and the second does not. Invoked with 7 they give 7
// and 2; invoked with a string, which SetCount cannot take, the first falls back on its fixed 1,
// giving 1 and 2.
TEST_F(PersistentEvents, EventArgumentGoesToCallsThatAskForIt) {
    Mover& m = NewMover("m");
    engine::PersistentEvent e;
    auto& dynamic = e.AddCall(m, "SetCount");
    dynamic.intArgument = 1;
    dynamic.useEventArgument = true;
    e.AddCall(m, "SetCount").intArgument = 2;
    e.Invoke(engine::MethodArg(7));
    e.Invoke(engine::MethodArg(std::string("not an int")));  // of the wrong kind: the fixed argument
    EXPECT_EQ(m.calls, (std::vector<std::string>{"SetCount 7", "SetCount 2", "SetCount 1", "SetCount 2"}));
}

// Three calls that cannot succeed stand before a good one: a method that fails, a name that Mover
// does not have and a target that is destroyed. The last call must still run.
TEST_F(PersistentEvents, FaultyCallsAreSkippedAndTheRestRun) {
    Mover& m = NewMover("m");
    Mover& gone = NewMover("gone");
    engine::PersistentEvent e;
    e.AddCall(m, "Fail");
    e.AddCall(m, "Jump");
    e.AddCall(gone, "Hit");
    e.AddCall(m, "Hit");
    // Destroyed only after its call was added, so the event holds a target that was valid when it
    // was wired.
    engine::DestroyImmediate(&gone.gameObject());
    // The capture must exist before Invoke, because it is there that the errors are logged.
    engine::LogCapture log;
    e.Invoke();
    EXPECT_EQ(m.calls, (std::vector<std::string>{"Hit"}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "designer call failed"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "unknown method \"Jump\" of Tests.Content.Mover"));
}

// The template's event switches off its own child "Wings". After copying, the event must point at
// the child of the copy; if the target were copied unchanged, invoking the copy would switch off
// the template's child and affect later copies.
TEST_F(PersistentEvents, LoadedFromContentAndCopiedWithTheirTemplate) {
    UseContent(FixtureDir("game"));
    engine::GameObject* bee = engine::Content::LoadTemplate("Templates/Bee.template.json");
    ASSERT_NE(bee, nullptr);
    engine::GameObject& copy = engine::Instantiate(*bee);
    engine::GameObject& wings = copy.transform().Find("Wings")->gameObject();
    // Shows that the child starts active, so the change below can only come from the event.
    ASSERT_TRUE(wings.activeSelf());
    copy.GetComponent<Mover>()->_onHit.Invoke();
    EXPECT_FALSE(wings.activeSelf());  // the copy's own child, not the template's
    EXPECT_TRUE(bee->transform().Find("Wings")->gameObject().activeSelf());
}

}  // namespace
}  // namespace contenttest
