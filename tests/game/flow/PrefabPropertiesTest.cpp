/*
 * Checks how designer settings kept as text on a game object are stored, read and copied.
 * PrefabProperties holds shared entries; its getters find one by key and convert the text at each
 * read, giving the caller's default for a missing key and a zero value for text they cannot
 * convert. PropertyReader works on the same bag but is stricter: it answers unusable text with the
 * default and logs a warning. The tests also cover typed setters, options, copying by Instantiate
 * and loading from JSON.
 */
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"

namespace {

using Game::Gameplay::Common::KeyValuePtr;
using Game::Gameplay::Common::PrefabProperties;
using KeyValue = PrefabProperties::KeyValue;
using Types = KeyValue::ValueTypes;

// Key and value are optional so that a test can build an entry without a key, or with a null
// value, which reads differently from an empty one.
KeyValuePtr Entry(std::optional<std::string> key, std::optional<std::string> value, Types type = Types::String) {
    auto e = std::make_shared<KeyValue>();
    e->Key = std::move(key);
    e->Value = std::move(value);
    e->ValueType = type;
    return e;
}

class PrefabPropertiesTest : public enginetest::EngineFixture {
protected:
    // The object's name matters: the reader's warnings quote "Platform".
    PrefabProperties& Bag() {
        return engine::GameObject::Create("Platform", scene_).AddComponent<PrefabProperties>();
    }
};

TEST_F(PrefabPropertiesTest, ReadsUseTheFirstEntryWithTheExactKey) {
    PrefabProperties& bag = Bag();
    // The entry without a key must be passed over without harm, and of the two "height" entries
    // the first wins, so the answer is 3 and not 4.
    bag.SetKeyValues({Entry(std::nullopt, "9"), Entry("height", "3"), Entry("height", "4"), Entry("Speed", "1.5")});
    EXPECT_EQ(bag.GetIntegerValue("height", 5), 3);
    EXPECT_EQ(bag.GetFloatValue("Speed", 0), 1.5f);
    EXPECT_EQ(bag.GetFloatValue("speed", 2), 2.0f);  // ordinal: case matters
    EXPECT_EQ(bag.GetEntry("height"), bag.GetKeyValue("height"));
    EXPECT_EQ(bag.GetEntry("nothing"), nullptr);

    // The key exists, so nothing is added, and the entry keeps both its text "3" and its String
    // type.
    bag.AddValueIfDoesntExists("height", "7", Types::Float);
    ASSERT_EQ(bag.GetKeyValues().size(), 4u);
    EXPECT_EQ(bag.GetEntry("height")->ValueType, Types::String);
    EXPECT_EQ(*bag.GetEntry("height")->Value, "3");
}

TEST_F(PrefabPropertiesTest, MissingKeysGiveTheCallersDefault) {
    PrefabProperties& bag = Bag();  // no entries at all
    EXPECT_EQ(bag.GetIntegerValue("height", 5), 5);
    EXPECT_EQ(bag.GetFloatValue("speed", 2.5f), 2.5f);
    EXPECT_TRUE(bag.GetBooleanValue("on", true));
    EXPECT_EQ(bag.GetStringValue("name", "x"), "x");
    EXPECT_TRUE(bag.GetKeyValues().empty());

    // A present entry beats the default even when its text is useless: "" reads as 0 or false.
    // Only the null value gives the default back, here for a string. For booleans "1" does not
    // count as true, while " true " does, as the spaces around it are ignored.
    bag.SetKeyValues({Entry("height", "abc"), Entry("empty", ""), Entry("null", std::nullopt), Entry("on", "1"),
                      Entry("off", " true ")});
    EXPECT_EQ(bag.GetIntegerValue("height", 5), 0);  // present but unreadable: 0, not the default
    EXPECT_EQ(bag.GetStringValue("empty", "d"), "");
    EXPECT_EQ(bag.GetStringValue("null", "d"), "d");
    EXPECT_EQ(bag.GetIntegerValue("empty", 5), 0);
    EXPECT_EQ(bag.GetFloatValue("empty", 5), 0.0f);
    EXPECT_FALSE(bag.GetBooleanValue("empty", true));
    EXPECT_FALSE(bag.GetBooleanValue("on", true));
    EXPECT_TRUE(bag.GetBooleanValue("off", false));
}

TEST_F(PrefabPropertiesTest, EntriesAreSharedNotCopied) {
    PrefabProperties& bag = Bag();
    KeyValuePtr speed = Entry("speed", "1");
    bag.SetKeyValues({speed});
    // The list is a copy of the pointers, not of the entries: an edit through it shows in the bag,
    // but an entry added to the bag later does not appear in it.
    std::vector<KeyValuePtr> list = bag.GetKeyValues();
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0], speed);
    list[0]->SetFloatValue(0.1f);  // the editor edits in place
    EXPECT_EQ(*speed->Value, "0.1");
    EXPECT_EQ(bag.GetFloatValue("speed", 0), 0.1f);

    bag.AddValueIfDoesntExists("on", "True", Types::Boolean);
    ASSERT_EQ(bag.GetKeyValues().size(), 2u);
    EXPECT_EQ(list.size(), 1u);  // an earlier list keeps what it held
    const KeyValue& added = *bag.GetKeyValues().back();
    EXPECT_EQ(added.Key, "on");
    EXPECT_EQ(added.ValueType, Types::Boolean);
    // An added entry has an option list that is present but empty, which differs from the unset
    // Options handled in the option test.
    EXPECT_TRUE(added.Options && added.Options->empty());
}

TEST_F(PrefabPropertiesTest, TypedSettersWriteTheInvariantText) {
    KeyValue e;
    e.SetFloatValue(1.0f / 3.0f);
    // The float is written with seven significant digits, so a value such as one third does not
    // come back bit for bit.
    EXPECT_EQ(e.StringValue(), "0.3333333");
    e.SetBooleanValue(true);
    EXPECT_EQ(e.StringValue(), "True");
    // "True" is no number, so it reads as 0.
    EXPECT_FALSE(e.FloatValue() != 0.0f);
    // The setter stores the index as it is, without a range check; the range matters only when
    // GetCurrentOption looks the option up.
    e.SetSelectedOptionIndex(-3);
    EXPECT_EQ(e.StringValue(), "-3");
    EXPECT_EQ(e.IntegerValue(), -3);
}

TEST_F(PrefabPropertiesTest, CurrentOptionOnlyForAnOptionEntryInRange) {
    KeyValue e;
    e.ValueType = Types::Option;
    e.Options = std::vector<KeyValue::OptionInfo>{{"Small", "tree_s"}, {"Tall", ""}};
    // Two options make 0 and 1 the valid indexes, so "-1" and "2" give null. "x" cannot be read as
    // an integer and counts as 0, which selects "Small".
    const struct {
        const char* value;
        const char* expected;
    } cases[] = {{"0", "Small"}, {"1", "Tall"}, {"-1", nullptr}, {"2", nullptr}, {"x", "Small"}};
    for (const auto& c : cases) {
        e.Value = c.value;
        const KeyValue::OptionInfo* option = e.GetCurrentOption();
        if (c.expected) {
            ASSERT_NE(option, nullptr) << c.value;
            EXPECT_EQ(option->Name, c.expected);
        } else {
            EXPECT_EQ(option, nullptr) << c.value;
        }
    }
    e.Value = "1";
    // The index 1 is still in range here, so the type alone makes the answer null; after that it
    // is the unset option list that does.
    e.ValueType = Types::Integer;
    EXPECT_EQ(e.GetCurrentOption(), nullptr);
    e.ValueType = Types::Option;
    e.Options.reset();
    EXPECT_EQ(e.GetCurrentOption(), nullptr);
}

TEST_F(PrefabPropertiesTest, InstantiatingATemplateCopiesItsEntries) {
    PrefabProperties& original = Bag();
    original.AddValueIfDoesntExists("height", "3", Types::Integer);
    PrefabProperties& copy = engine::Instantiate(original);
    ASSERT_EQ(copy.GetKeyValues().size(), 1u);
    // The copy has its own entry with equal content, so setting 9 in the copy leaves the original
    // at 3. Were the pointer shared, editing one instance would change its template.
    EXPECT_NE(copy.GetKeyValues()[0], original.GetKeyValues()[0]);
    EXPECT_EQ(*copy.GetKeyValues()[0], *original.GetKeyValues()[0]);
    copy.GetEntry("height")->SetIntegerValue(9);
    EXPECT_EQ(original.GetIntegerValue("height", 0), 3);

    // A copy source keeps the shared entries a level gave it.
    KeyValuePtr given = Entry("height", "4");
    original.SetKeyValues({given});
    (void)engine::Instantiate(original);
    EXPECT_EQ(original.GetKeyValues()[0], given);
}

TEST_F(PrefabPropertiesTest, DesignerEntriesLoadFromContent) {
    PrefabProperties& bag = Bag();
    engine::JsonReadContext context;
    context.file = "Tree.template.json";
    // Any problem the reader reports fails the test, so the JSON has to load without complaint.
    context.report = [](engine::ContentProblem p) { ADD_FAILURE() << p.ToString(); };
    auto fields = nlohmann::json::parse(R"({"_keyValues": [
        {"Key": "height", "ValueType": "Integer", "Value": "3"},
        {"Key": "kind", "ValueType": "Option", "Value": "1", "Options": [{"Name": "Oak", "SpriteName": "oak"}, {"Name": "Pine"}]}
    ]})");
    engine::JsonFieldReader reader(fields, "/fields", bag.TypeName(), context);
    bag.Fields(reader);
    reader.Finish();
    ASSERT_EQ(bag.GetKeyValues().size(), 2u);
    EXPECT_EQ(bag.GetIntegerValue("height", 0), 3);
    // Value "1" picks the second option, whose JSON has no SpriteName; the field then stays empty.
    const KeyValue::OptionInfo* kind = bag.GetEntry("kind")->GetCurrentOption();
    ASSERT_NE(kind, nullptr);
    EXPECT_EQ(kind->Name, "Pine");
    EXPECT_EQ(kind->SpriteName, "");
}

}  // namespace

namespace {

using Game::Gameplay::Common::PropertyReader;

TEST_F(PrefabPropertiesTest, TheReaderRefusesWrongTypesAndCutsWithOneWarningNamingObjectPlaceAndKey) {
    PrefabProperties& bag = Bag();
    bag.transform().SetPosition({12, 3, 0});
    // The first five keys read below each hold something the reader refuses or cuts; "height",
    // "floors" and "ok" hold usable text and must stay silent.
    bag.SetKeyValues({Entry("speed", "fast"), Entry("width", "9000"), Entry("on", "yes"), Entry("skin", "7"),
                      Entry("height", "2.5"), Entry("floors", " 3 "), Entry("nan", "NaN"), Entry("ok", "FALSE")});
    PropertyReader read(&bag, bag.gameObject());
    engine::LogCapture log;
    // Here unreadable text gives the caller's 1, where the bag's own GetFloatValue would give 0.
    EXPECT_EQ(read.Float("speed", 1), 1);
    // The last argument is the upper limit: 9000 is a valid number, so it is cut to 512 and not
    // replaced by the default 0.
    EXPECT_EQ(read.Integer("width", 0, 512), 512);
    EXPECT_EQ(read.Boolean("on", true), true);
    EXPECT_EQ(read.Option("skin", 0, 2), 0);
    // "NaN" is refused like any wrong text, so it cannot spread into later arithmetic.
    EXPECT_EQ(read.Float("nan", 4), 4);
    // Five faulty reads give five warnings, one each.
    ASSERT_EQ(log.Entries().size(), 5u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "'Platform' at (12, 3): key \"speed\" has \"fast\""));
    EXPECT_TRUE(log.Contains("key \"width\" is 9000, above its limit: cut to 512"));
    EXPECT_TRUE(log.Contains("key \"skin\" chooses 7 of 2 options: using 0"));

    log.Clear();
    EXPECT_EQ(read.Float("height", 0), 2.5f);
    // Spaces around a number are accepted, as is a boolean in capitals below.
    EXPECT_EQ(read.Integer("floors", 0, 64), 3);
    EXPECT_EQ(read.Boolean("ok", true), false);
    EXPECT_EQ(read.Float("missing", 7), 7) << "a missing key is no fault";
    // A reader without a bag treats each key as missing: it gives the default and logs nothing.
    EXPECT_EQ(PropertyReader(nullptr, bag.gameObject()).Integer("width", 5), 5);
    EXPECT_TRUE(log.Entries().empty());
}

}  // namespace
