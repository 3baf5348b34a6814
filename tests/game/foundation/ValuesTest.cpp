/*
 * Exercises asset-backed values, a component singleton and an object pool inside a test engine.
 * Load plays the part of content loading for the value assets: it names an asset, fills one field
 * through a visitor and runs the after-load hook. Persistent values live in the engine's
 * preferences, which outlast the assets, so the fixture clears them before each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "foundation/common_patterns/ObjectsPoolManager.h"
#include "foundation/common_patterns/SingletonComponent.h"
#include "foundation/scriptable_values/ScriptableValue.h"

namespace {

using namespace QTools::Modules::ScriptableValues;
using namespace QTools::Modules::CommonPatterns;
using enginetest::EngineFixture;

class Values : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Prefs::ResetForTests();
    }
};

// Sets one designer field the way content loading does, then runs the after-load hook.
template <class V>
struct FieldSetter : engine::FieldVisitor {
    const char* field;
    V value;
    template <class T>
    void Put(std::string_view n, T& v) {
        // Put is instantiated for each overridden field type, including pairs with no conversion,
        // such as an int value and a string field. The compile-time test discards the assignment
        // for those. An int does convert to float, which lets Load fill a float field from 3.
        if constexpr (std::is_convertible_v<V, T>)
            if (n == field) v = static_cast<T>(value);
    }
    void Value(std::string_view, bool&) override {}
    void Value(std::string_view n, int32_t& v) override { Put(n, v); }
    void Value(std::string_view, int64_t&) override {}
    void Value(std::string_view n, float& v) override { Put(n, v); }
    void Value(std::string_view, double&) override {}
    void Value(std::string_view n, std::string& v) override { Put(n, v); }
    void Value(std::string_view, engine::Vec2&) override {}
    void Value(std::string_view, engine::Vec3&) override {}
    void Value(std::string_view, engine::Vec2Int&) override {}
    void Value(std::string_view, engine::Vec3Int&) override {}
    void Value(std::string_view, engine::Color&) override {}
    void Value(std::string_view, engine::Rect&) override {}
    void Value(std::string_view, engine::LayerMask&) override {}
    void Enum(std::string_view, int64_t&, const engine::EnumInfo&) override {}
    void Reference(std::string_view, engine::RefSlot&) override {}
    bool BeginRecord(std::string_view) override { return false; }
    void EndRecord() override {}
    bool BeginList(std::string_view, size_t&) override { return false; }
    void EndList() override {}
    bool BeginMap(std::string_view, std::vector<std::string>&) override { return false; }
    void EndMap() override {}
};

// The hook must run after the fields are filled, because it takes the current value from the
// initial one. A field name that matches nothing goes unreported, and the asset keeps its own
// default.
template <class Asset, class V>
void Load(Asset& a, const char* name, const char* field, V value) {
    FieldSetter<V> set;
    set.field = field;
    set.value = value;
    a.SetName(name);
    a.Fields(set);
    a.OnAfterLoad();
}

TEST_F(Values, HeldValueRaisesOnEverySetAndResetsOnLoad) {
    IntValue v;
    Load(v, "IntValue_Lifes", "_initialValue", 3);
    EXPECT_EQ(v.Value(), 3);
    std::vector<int> seen;
    v.OnValueChanged += {this, [&](int x) { seen.push_back(x); }};
    // Setting the value it already holds still notifies the listeners, hence the leading 3 in the
    // list below.
    v.SetValue(3);
    v.SetValue(2);
    EXPECT_EQ(seen, (std::vector<int>{3, 2}));
    EXPECT_EQ(v.ToString(), "2");
    // The value goes from 2 back to 3, and the initial value is not altered by SetValue.
    v.OnAfterLoad();  // the engine loads the asset again
    EXPECT_EQ(v.Value(), v.InitialValue());
}

TEST_F(Values, OnlyTheCurrentLevelIndexLogsItsChange) {
    engine::LogCapture log;
    IntValue level, other;
    Load(level, "IntValue_Game_CurrentLevelIndex", "_initialValue", 2);
    Load(other, "IntValue_Game_Lifes", "_initialValue", 2);
    std::vector<std::string> order;
    // Reading the last log entry from inside the handler shows that the log line is written before
    // the listeners are told.
    level.OnValueChanged += {this, [&](int) { order.push_back(log.Entries().back().message); }};
    level.SetValue(3);
    other.SetValue(5);
    // Both assets have the same class and starting value, so the asset's name alone decides which
    // change is logged.
    EXPECT_EQ(log.Count("CurrentLevelIndex: "), 1u);
    EXPECT_EQ(order, std::vector<std::string>{"CurrentLevelIndex: <color=white>2</color> -> <color=white>3</color>"});
}

TEST_F(Values, PersistentValuesShareTheStoredEntryOfTheirClassAndName) {
    IntPersistentValue a, b;
    Load(a, "Coins", "_defaultValue", 7);
    Load(b, "Coins", "_defaultValue", 1);
    // Loading b with a default of 1 does not disturb what a reads.
    EXPECT_EQ(a.Value(), 7);
    a.SetValue(12);
    // Neither object keeps a private copy: b sees the 12 stored through a, because their keys are
    // equal.
    EXPECT_EQ(b.Value(), 12);
    EXPECT_TRUE(engine::Prefs::HasKey("QTools.Modules.ScriptableValues.IntPersistentValue_Coins"));
    FloatPersistentValue f;
    Load(f, "Volume", "_defaultValue", 3);
    EXPECT_FLOAT_EQ(f.Value(), 3.0f);
    EXPECT_EQ(f.ToString(), "3");
}

struct Service : engine::Behaviour {};
WOODHEW_TYPE(Service, "Game.Tests.Service") {}

TEST_F(Values, SingletonComponentFindsOrMakesOneAndForgetsADestroyedOne) {
    // Asking whether an instance exists must not create one.
    EXPECT_FALSE(SingletonComponent<Service>::HasInstance());
    Service* s = SingletonComponent<Service>::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name(), "Instance of Game.Tests.Service");
    EXPECT_EQ(SingletonComponent<Service>::Instance(), s);
    engine::Destroy(&s->gameObject());
    // Destruction takes effect during the step, so the check comes after it.
    Step();
    EXPECT_FALSE(SingletonComponent<Service>::HasInstance());
    auto& mine = engine::GameObject::Create("Mine").AddComponent<Service>();
    // A component already in the scene is adopted and no second object is made.
    EXPECT_EQ(SingletonComponent<Service>::Instance(), &mine);
}

TEST_F(Values, PoolMakesItsCopiesOnceAndNeverGrows) {
    auto& pool = engine::GameObject::Create("Pool").AddComponent<ObjectsPoolManager>();
    auto& tpl = engine::GameObject::CreateTemplate("Spark");
    std::vector<engine::GameObject*> spawned;
    for (int i = 0; i < 8; ++i) spawned.push_back(pool.Spawn(tpl));
    for (auto* g : spawned) ASSERT_NE(g, nullptr);
    // The search includes inactive objects, and the template itself is not counted.
    EXPECT_EQ(engine::FindObjectsOfType<engine::Transform>(true).size(), 9u);  // pool + 8 copies
    // With all eight copies in use the pool returns null, so callers must be ready for that.
    EXPECT_EQ(pool.Spawn(tpl), nullptr);
    pool.Destroy(spawned[2]);
    // Destroying through the pool hands the copy back for reuse, so the next spawn returns the
    // very same object.
    EXPECT_EQ(pool.Spawn(tpl), spawned[2]);
}

}  // namespace
