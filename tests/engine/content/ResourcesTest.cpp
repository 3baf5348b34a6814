// Resources by path without extension, whole folders, and asset labels delivered on later frames.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ContentFixture.h"
#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/TextAsset.h"

namespace contenttest {
namespace {

using engine::Content;
using engine::Resources;
using engine::TextAsset;

class ResourcesTest : public ContentFixture {
protected:
    // The engine is set up first and the content after it, since UseContent works on the engine's
    // shared state.
    void SetUp() override {
        ContentFixture::SetUp();
        UseContent(FixtureDir("game"));
    }
};

// Covers the choice by type where names collide, sharing of loaded objects, and null for a name or
// type that does not fit.
TEST_F(ResourcesTest, LoadsByNameWithoutExtensionAsTheAskedType) {
    auto* table = Resources::Load<TextAsset>("Localization");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->text(), "key,English,German\nhello,Hello,Hallo\n");
    EXPECT_EQ(table->name(), "Localization");

    // Two files share the name level_0: each type finds its own.
    auto* record = Resources::Load<Settings>("Levels/level_0");
    // The type asked for decides: the same name gives the data asset here and the raw file below.
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->_title, "First");
    auto* file = Resources::Load<TextAsset>("Levels/level_0");
    ASSERT_NE(file, nullptr);
    // Byte 3 of this file is zero, so a size of 6 shows that binary content is kept whole and not
    // cut at the first zero as a C string would be.
    ASSERT_EQ(file->bytes().size(), 6u);
    EXPECT_EQ(file->bytes()[3], 0);
    EXPECT_EQ(file->bytes()[5], 2);

    // Slashes at either end are ignored, and the same pointer shows that the asset was not loaded
    // a second time.
    EXPECT_EQ(Resources::Load<Settings>("/Levels/level_0/"), record);  // shared, however it is named
    EXPECT_EQ(Resources::Load<Settings>("Levels/level_9"), nullptr);
    // The name exists, but only as text, so asking for a GameObject gives null and not an object
    // of the wrong type.
    EXPECT_EQ(Resources::Load<engine::GameObject>("Localization"), nullptr);
}

// level_0 appears twice because the data asset and the raw file of that name are both loaded. The
// folder is accepted with or without a slash at its end, and the typed form keeps only the
// matching assets, here two of the four. An unknown folder gives an empty list.
TEST_F(ResourcesTest, LoadAllGivesEveryKindInPathOrder) {
    auto all = Resources::LoadAll("Levels/");
    std::vector<std::string> names;
    for (auto* o : all) names.push_back(o->name() + (dynamic_cast<engine::GameObject*>(o) ? " (template)" : ""));
    EXPECT_EQ(names, (std::vector<std::string>{"Drone (template)", "level_0", "level_0", "level_1"}));
    auto records = Resources::LoadAll<Settings>("Levels");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[1]->_title, "Second");
    EXPECT_TRUE(Resources::LoadAll("NoSuchFolder").empty());
}

// The label lists three entries, the second of which names a missing file. That one reaches the
// callback as null and so keeps its place in the order, but it is left out of the final list,
// which holds two.
TEST_F(ResourcesTest, LabelledAssetsArriveOnLaterFramesInLabelOrder) {
    std::vector<std::string> arrived;
    std::vector<engine::Object*> all;
    engine::LogCapture log;
    auto op = Content::LoadAssetsByLabelAsync(
        "Data", [&](engine::Object* o) { arrived.push_back(o ? o->name() : "null"); },
        [&](const std::vector<engine::Object*>& assets) { all = assets; });
    EXPECT_TRUE(arrived.empty());  // never during the call
    EXPECT_FALSE(op->isDone());
    // Pump stands for one frame here. The tests call it themselves, so they decide exactly when
    // delivery happens.
    Content::Pump();
    EXPECT_EQ(arrived, (std::vector<std::string>{"Settings", "null", "Lives"}));
    EXPECT_TRUE(op->isDone());
    ASSERT_EQ(all.size(), 2u);
    // The delivered object is the same one that a direct load returns, not a second copy.
    EXPECT_EQ(all[0], Content::Load("Data/Settings.asset.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Data/Missing.asset.json"));
}

// The three entries are a Settings, a missing file and a Counter. The first two both arrive as
// null, so the callback still runs once per entry, while the final list holds the one Counter.
TEST_F(ResourcesTest, TypedLabelLoadGivesNullForAssetsOfAnotherType) {
    std::vector<Counter*> each;
    // 99 is a value the callback cannot produce from three entries, so finding 1 later proves that
    // it ran.
    size_t done = 99;
    Content::LoadAssetsByLabelAsync<Counter>(
        "Data", [&](Counter* c) { each.push_back(c); }, [&](const std::vector<Counter*>& all) { done = all.size(); });
    Content::Pump();
    ASSERT_EQ(each.size(), 3u);
    EXPECT_EQ(each[0], nullptr);  // a Settings
    EXPECT_EQ(each[2]->_value, 5);
    EXPECT_EQ(done, 1u);
}

// Destroying the owner before the first Pump must suppress both callbacks, the one per asset and
// the final one, as they may use the owner. The operation still counts as done, so code waiting
// for it does not wait for ever.
TEST_F(ResourcesTest, LabelLoadStopsWhenItsOwnerIsDestroyed) {
    auto& owner = engine::GameObject::Create("owner", scene_);
    int calls = 0;
    auto op = Content::LoadAssetsByLabelAsync("Data", [&](engine::Object*) { ++calls; }, [&](auto&) { ++calls; }, &owner);
    engine::DestroyImmediate(&owner);
    Content::Pump();
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(op->isDone());
}

// The error is logged during the call itself, but completion still waits for the next Pump, so a
// caller sees the same order of events whether or not the label exists. The callback per asset may
// be null.
TEST_F(ResourcesTest, UnknownLabelCompletesEmptyOnTheNextFrame) {
    engine::LogCapture log;
    bool done = false;
    auto op = Content::LoadAssetsByLabelAsync("Nope", nullptr, [&](auto& all) { done = all.empty(); });
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no asset carries the label \"Nope\""));
    EXPECT_FALSE(done);
    Content::Pump();
    EXPECT_TRUE(done);
    EXPECT_FLOAT_EQ(op->progress(), 1);
}

// A label longer than one frame's share is cut off at kAssetsPerPump and finished on the next
// Pump. A request made meanwhile is queued behind it.
TEST_F(ResourcesTest, LargeLabelsAreSpreadOverFramesAndLaterRequestsWait) {
    // A label of more assets than one frame delivers.
    auto dir = dataDir_ / "content";
    std::filesystem::create_directories(dir / "Data");
    std::ofstream(dir / "build.json") << R"({"scenes": []})";
    std::ofstream(dir / "Data" / "One.asset.json") << R"({"type": "Settings"})";
    std::string list;
    // Repeats one asset, which is enough because each entry is delivered and counted even when it
    // names the same file. The comma goes before every entry but the first.
    for (size_t i = 0; i < Content::kAssetsPerPump + 6; ++i) list += std::string(i ? "," : "") + "\"Data/One.asset.json\"";
    std::ofstream(dir / "labels.json") << "{\"Many\": [" << list << "], \"One\": [\"Data/One.asset.json\"]}";
    // SetUp has already loaded the "game" folder; this second call moves to the new one, after its
    // files are written.
    UseContent(dir.string());

    size_t many = 0, one = 0;
    auto first = Content::LoadAssetsByLabelAsync("Many", [&](engine::Object*) {
        // A request made during delivery waits for a later frame.
        if (++many == 1) Content::LoadAssetsByLabelAsync("One", [&](engine::Object*) { ++one; });
    });
    Content::Pump();
    EXPECT_EQ(many, Content::kAssetsPerPump);
    EXPECT_FALSE(first->isDone());
    // Taken as the share delivered, kAssetsPerPump out of kAssetsPerPump + 6 exceeds 0.9 only from
    // 55 up, so a smaller limit needs another bound here.
    EXPECT_GT(first->progress(), 0.9f);
    EXPECT_EQ(one, 0u);
    // The second Pump delivers the last 6 entries and has room left, so the waiting request is
    // served in the same frame.
    Content::Pump();
    EXPECT_EQ(many, Content::kAssetsPerPump + 6);
    EXPECT_TRUE(first->isDone());
    EXPECT_EQ(one, 1u);
}

}  // namespace
}  // namespace contenttest
