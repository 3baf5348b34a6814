/*
 * Checks when the engine calls a behaviour's callbacks, and what happens to objects and references
 * as they are copied, moved and destroyed. Recorder components append "label.Callback" to one
 * shared list. A test does something, usually steps one or more frames, and compares what the list
 * gained; Take() empties it between checks. Frames last a fixed 0.02 s, so delays can be counted
 * in frames.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"

namespace {

// Shared by all recorders in a test, so it shows the order across objects. The fixture clears it
// for each test.
std::vector<std::string> calls;

class Recorder : public engine::Behaviour {
public:
    // AddComponent runs Awake and OnEnable on an active object before the caller can change this,
    // so those two entries carry the default "r".
    std::string label = "r";
    // Listing the label lets Instantiate carry it over to a copy.
    void Fields(engine::FieldVisitor& v) override { v.Field("label", label); }
    void Awake() override { calls.push_back(label + ".Awake"); }
    void OnEnable() override { calls.push_back(label + ".OnEnable"); }
    void Start() override { calls.push_back(label + ".Start"); }
    void Update() override { calls.push_back(label + ".Update"); }
    void FixedUpdate() override { calls.push_back(label + ".FixedUpdate"); }
    void LateUpdate() override { calls.push_back(label + ".LateUpdate"); }
    void OnDisable() override { calls.push_back(label + ".OnDisable"); }
    void OnDestroy() override { calls.push_back(label + ".OnDestroy"); }
};
WOODHEW_TYPE(Recorder, "Tests.Recorder") {}

class Thrower : public engine::Behaviour {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so updates is the number of times Update was entered.
        ++updates;
        throw std::runtime_error("boom");
    }
};
WOODHEW_TYPE(Thrower, "Tests.Thrower") {}

// Holds one reference meant for an object inside the copied tree and one for something outside it,
// since the two are treated differently on copying.
class Linker : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> child;
    engine::Ref<Recorder> outside;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("child", child);
        v.Field("outside", outside);
    }
};
WOODHEW_TYPE(Linker, "Tests.Linker") {}

using enginetest::EngineFixture;
class Lifecycle : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        calls.clear();
    }
    // Returns what was recorded since the last call and leaves the list empty.
    std::vector<std::string> Take() { return std::exchange(calls, {}); }
};

using V = std::vector<std::string>;

TEST_F(Lifecycle, CallbackOrderAcrossAnObjectsLife) {
    auto& go = engine::GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    r.label = "a";
    // Awake and OnEnable at once; the label was set after Awake ran under the default name.
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));

    // The rows act on the same object one after another, so their order matters: each expected
    // list holds only what its own step added.
    struct Row {
        const char* what;
        std::function<void()> act;
        V expected;
    };
    // Start appears in the first frame only, not after re-enabling. Destroy by itself records
    // nothing: the object still gets a full frame of updates, then OnDisable and OnDestroy at that
    // frame's end.
    std::vector<Row> rows = {
        {"first frame", [&] { Step(); }, {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        {"disable", [&] { r.SetEnabled(false); }, {"a.OnDisable"}},
        {"frame while disabled", [&] { Step(); }, {}},
        {"re-enable", [&] { r.SetEnabled(true); }, {"a.OnEnable"}},
        {"deactivate object", [&] { go.SetActive(false); }, {"a.OnDisable"}},
        {"reactivate object", [&] { go.SetActive(true); }, {"a.OnEnable"}},
        {"destroy waits for frame end", [&] { engine::Destroy(&go); }, {}},
        {"frame end", [&] { Step(); }, {"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}},
        {"gone", [&] { Step(); }, {}},
    };
    for (auto& row : rows) {
        row.act();
        EXPECT_EQ(Take(), row.expected) << row.what;
    }
}

TEST_F(Lifecycle, InactiveObjectAwakensOnFirstActivation) {
    auto& parent = engine::GameObject::Create("P");
    // The parent is switched off before the child joins it, so the child is already inactive in
    // the hierarchy when its Recorder is added, though its own flag stays on.
    parent.SetActive(false);
    auto& child = engine::GameObject::Create("C");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>();
    EXPECT_EQ(Take(), V{});
    // A frame passing does not wake it; only activation does.
    Step();
    EXPECT_EQ(Take(), V{});
    parent.SetActive(true);
    EXPECT_EQ(Take(), (V{"r.Awake", "r.OnEnable"}));
    Step();
    EXPECT_EQ(Take(), (V{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST_F(Lifecycle, InstantiateCopiesFieldsAndRemapsInnerReferences) {
    auto& tpl = engine::GameObject::CreateTemplate("Tpl");
    auto& kid = engine::GameObject::CreateTemplate("Kid");
    kid.transform().SetParent(&tpl.transform());
    kid.AddComponent<Recorder>().label = "kid";
    auto& outsideObj = engine::GameObject::Create("Outside");
    auto& outside = outsideObj.AddComponent<Recorder>();
    outside.label = "out";
    auto& link = tpl.AddComponent<Linker>();
    link.child = &kid;
    link.outside = &outside;
    // Drops the Awake and OnEnable entries of the outside object, so the next check sees only what
    // Instantiate caused.
    Take();

    auto& copy = engine::Instantiate(tpl, engine::Vec3{3, 4, 0}, engine::Quaternion::Identity());
    EXPECT_EQ(Take(), (V{"kid.Awake", "kid.OnEnable"}));  // fields are in place before Awake
    auto* copyLink = copy.GetComponent<Linker>();
    ASSERT_NE(copyLink, nullptr);
    ASSERT_TRUE(copyLink->child);
    EXPECT_NE(copyLink->child.get(), &kid);
    // The reference to the template's child now points to the copy's child, while the one to the
    // outside object below is left as it was.
    EXPECT_EQ(copyLink->child.get(), &copy.transform().GetChild(0)->gameObject());
    EXPECT_EQ(copyLink->outside.get(), &outside);
    EXPECT_EQ(copy.transform().position(), (engine::Vec3{3, 4, 0}));
    EXPECT_TRUE(tpl.IsTemplate());
    EXPECT_FALSE(copy.IsTemplate());
}

TEST_F(Lifecycle, RefReadsNoneOnceTargetIsDestroyed) {
    auto& go = engine::GameObject::Create("A");
    auto& r = go.AddComponent<Recorder>();
    engine::Ref<engine::GameObject> goRef(&go);
    engine::Ref<Recorder> compRef(&r);
    // A reference to a component converts to one of its base type and follows the same target.
    engine::Ref<engine::Behaviour> baseRef = compRef;
    // Destroy only marks the object until the frame ends, which is why go can still be used on the
    // lines before Step().
    engine::Destroy(&go);
    EXPECT_TRUE(goRef) << "still there until the frame ends";
    EXPECT_TRUE(go.IsDestroying());
    Step();
    EXPECT_FALSE(goRef);
    EXPECT_FALSE(compRef);
    EXPECT_FALSE(baseRef);
    // Reading as none is not the whole story: the reference still reports that it had a target
    // which is now gone.
    EXPECT_TRUE(compRef.IsDangling());
}

TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenAndDelayedDestroyWaits) {
    auto& parent = engine::GameObject::Create("P");
    auto& child = engine::GameObject::Create("C");
    child.transform().SetParent(&parent.transform());
    child.AddComponent<Recorder>().label = "c";
    engine::Ref<engine::GameObject> childRef(&child);
    // 0.1 s is five frames of 0.02 s. After four (0.08 s) the child must still exist; after six
    // (0.12 s) it must be gone. Stepping past the exact fifth frame keeps rounding out of the
    // result.
    engine::Destroy(&parent, 0.1f);
    Step(4);  // 0.08 s
    EXPECT_TRUE(childRef);
    Step(2);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene_->rootCount(), 0);
}

// Lets its object's children go when it is disabled, as a platform drops its riders.
class LetGo : public engine::Behaviour {
public:
    // Runs while its own object is being torn down, so it changes the hierarchy in the middle of
    // the destruction.
    void OnDisable() override { transform().DetachChildren(); }
};
WOODHEW_TYPE(LetGo, "Tests.LetGo") {}

TEST_F(Lifecycle, AChildMovedOutOfADyingTreeByItsOnDisableSurvives) {
    // Both ways of destroying must spare the rider: at the frame's end and at once.
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate);
        auto& parent = engine::GameObject::Create("P");
        parent.AddComponent<LetGo>();
        auto& rider = engine::GameObject::Create("R");
        rider.transform().SetParent(&parent.transform());
        rider.AddComponent<Recorder>().label = "rider";
        engine::Ref<engine::GameObject> riderRef(&rider);
        // Also clears the entries left by the previous round's clean-up, so the counts below cover
        // this round alone.
        Take();
        if (immediate) engine::DestroyImmediate(&parent);
        else engine::Destroy(&parent);
        Step();
        // Stops the test if the rider is gone, because the lines below use it directly.
        ASSERT_TRUE(riderRef);
        EXPECT_FALSE(rider.IsDestroying());
        EXPECT_TRUE(rider.activeInHierarchy());
        EXPECT_EQ(rider.transform().parent(), nullptr);
        Step();
        // Two frames have been stepped since Take(), one update in each.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "rider.Update"), 2) << "it goes on";
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "rider.OnDisable"), 0);
        // Without this the first rider would live on into the second round and, having the same
        // label, raise its update count from 2 to 4.
        engine::DestroyImmediate(&rider);
    }
}

TEST_F(Lifecycle, ExceptionInCallbackIsLoggedAndTheFrameGoesOn) {
    engine::LogCapture log;
    auto& go = engine::GameObject::Create("A");
    auto& t = go.AddComponent<Thrower>();
    // Sits on the same object after the Thrower, so its updates show that the exception did not
    // cut short the rest of the frame.
    go.AddComponent<Recorder>();
    Take();
    Step(2);
    // Two frames, two calls: a behaviour that throws is not switched off.
    EXPECT_EQ(t.updates, 2);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "r.Update"), 2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "boom"));
    // The message names the failing callback by the type's registered name, not its C++ name.
    EXPECT_TRUE(log.Contains("Tests.Thrower.Update"));
}

TEST_F(Lifecycle, DestroyImmediateInsideOwnUpdateIsSafe) {
    struct SelfDestroyer : engine::Behaviour {
        // The object goes away while its own callback is still running, so nothing may touch a
        // member after this call.
        void Update() override { engine::DestroyImmediate(&gameObject()); }
    };
    auto& go = engine::GameObject::Create("A");
    go.AddComponent<SelfDestroyer>();
    engine::Ref<engine::GameObject> ref(&go);
    Step();
    EXPECT_FALSE(ref);
    // One more frame, to show that the engine no longer tries to update the destroyed object.
    Step();
}

TEST_F(Lifecycle, LookupsByInterfaceAndExactType) {
    struct Base : engine::Behaviour {};
    struct Derived : Base {};
    auto& go = engine::GameObject::Create("A");
    go.AddComponent<Derived>();
    EXPECT_NE(go.GetComponent<Base>(), nullptr);
    // The exact lookup does not accept a Derived where a Base is asked for; the plain one above
    // does.
    EXPECT_EQ(go.GetComponentExact<Base>(), nullptr);
    EXPECT_NE(go.GetComponentExact<Derived>(), nullptr);
    auto& child = engine::GameObject::Create("C");
    child.transform().SetParent(&go.transform());
    child.AddComponent<Recorder>();
    EXPECT_NE(go.GetComponentInChildren<Recorder>(), nullptr);
    // The child's own Recorder is not a Base, so the search goes up to the parent.
    EXPECT_EQ(child.GetComponentInParent<Base>(), go.GetComponent<Base>());
    child.SetActive(false);
    // Searches skip inactive objects unless true is passed; the same holds for the scene-wide
    // search below.
    EXPECT_EQ(go.GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(go.GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(engine::FindObjectOfType<Recorder>(true), nullptr);
}

}  // namespace
