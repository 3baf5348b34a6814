// The JSON field reader's value forms, and the writer producing what the reader reads back.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "TestTypes.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/JsonFieldWriter.h"
#include "engine/core/LayerNames.h"
#include "engine/core/ObjectLifetime.h"

namespace contenttest {
namespace {

using Json = nlohmann::json;

// A detached component to read into; no scene needed for fields.
class FieldReader : public ::testing::Test {
protected:
    // Builds a reading context without any content folder: a table with two named layers, a list
    // that collects problems, and a resolver that knows a single reference.
    void SetUp() override {
        Json names = Json::array();
        // Layers 8 and 9 get names and the others stay empty, so a test can use a named layer, an
        // unnamed one or an unknown name.
        for (int i = 0; i < engine::LayerNames::kCount; ++i) names.push_back(i == 8 ? "Player" : i == 9 ? "Enemy" : "");
        layers_.Load(names, "layers.json", [](engine::ContentProblem p) { FAIL() << p.ToString(); });
        context_.file = "test.json";
        context_.layers = &layers_;
        // Problems are collected and not thrown, so one read can report several faults and still
        // go on to the remaining fields.
        context_.report = [this](engine::ContentProblem p) { problems_.push_back(p); };
        // Any reference but "#other" fails with the text "unknown", which the reader puts at the
        // end of its own "broken reference" message. The lambda reads other_ at the time of the
        // call, so a test may set it after SetUp.
        context_.resolve = [this](std::string_view ref, std::string& error) -> engine::Object* {
            if (ref == "#other") return other_;
            error = "unknown";
            return nullptr;
        };
    }
    // The tests delete none of the objects they create, so the shared lifetime instance is reset
    // after each one.
    void TearDown() override { engine::ObjectLifetime::Get().Reset(); }
    // Creates a new Mover for each call, so a field that the JSON leaves out, or gives wrongly,
    // shows its default and nothing from an earlier read. Mover::Fields drives the reading by
    // visiting its members in turn; Finish closes the read after that.
    Mover& Read(const Json& fields) {
        holder_ = &engine::GameObject::CreateTemplate("holder");
        auto& m = holder_->AddComponent<Mover>();
        engine::JsonFieldReader reader(fields, "/fields", "Tests.Content.Mover", context_);
        m.Fields(reader);
        reader.Finish();
        return m;
    }

    engine::LayerNames layers_;
    engine::JsonReadContext context_;
    std::vector<engine::ContentProblem> problems_;
    engine::GameObject* holder_ = nullptr;
    // What "#other" resolves to. It is null unless a test sets it, as the round trip test does.
    engine::Object* other_ = nullptr;
};

// Each case reads one small object into a new Mover and must both give the stated value and raise
// no problem.
TEST_F(FieldReader, AcceptsEveryDocumentedForm) {
    struct Case {
        const char* fields;
        std::function<bool(const Mover&)> holds;
    };
    // Points to keep when changing the reader: a whole number such as 3.0 counts as an integer;
    // parts left out of a vector are 0, so {"y": 5} gives (0, 5), while parts left out of a colour
    // are 1, so {"a": 0} gives (1, 1, 1, 0); hexadecimal colours take either case with alpha last,
    // so "#ff000000" is a fully transparent red. A mask list may mix names and numbers: ["Enemy",
    // 0] sets bits 9 and 0, which is 513. An enum takes its name or its number.
    const Case cases[] = {
        {R"({"_count": 3.0})", [](const Mover& m) { return m._count == 3; }},
        {R"({"_count": -2147483648})", [](const Mover& m) { return m._count == INT32_MIN; }},
        {R"({"_big": 9223372036854775807})", [](const Mover& m) { return m._big == INT64_MAX; }},
        {R"({"_speed": 7})", [](const Mover& m) { return m._speed == 7.0f; }},
        {R"({"_direction": [1, 2]})", [](const Mover& m) { return m._direction == engine::Vec2(1, 2); }},
        {R"({"_direction": {"y": 5}})", [](const Mover& m) { return m._direction == engine::Vec2(0, 5); }},
        {R"({"_offset": [1, 2]})", [](const Mover& m) { return m._offset == engine::Vec3(1, 2, 0); }},
        {R"({"_offset": {"x": 1, "y": 2, "z": 3}})", [](const Mover& m) { return m._offset == engine::Vec3(1, 2, 3); }},
        {R"({"_cell3": {"z": -4}})", [](const Mover& m) { return m._cell3 == engine::Vec3Int(0, 0, -4); }},
        {R"({"_tint": [0.5, 0.25, 0]})", [](const Mover& m) { return m._tint == engine::Color(0.5f, 0.25f, 0, 1); }},
        {R"({"_tint": [0, 0, 0, 0.5]})", [](const Mover& m) { return m._tint == engine::Color(0, 0, 0, 0.5f); }},
        {R"({"_tint": {"a": 0}})", [](const Mover& m) { return m._tint == engine::Color(1, 1, 1, 0); }},
        {R"({"_tint": "#00FF00"})", [](const Mover& m) { return m._tint == engine::Color(0, 1, 0, 1); }},
        {R"({"_tint": "#ff000000"})", [](const Mover& m) { return m._tint == engine::Color(1, 0, 0, 0); }},
        {R"({"_area": {"x": 1, "y": 2, "width": 3, "height": 4}})", [](const Mover& m) { return m._area == engine::Rect{1, 2, 3, 4}; }},
        {R"({"_mask": 4294967295})", [](const Mover& m) { return m._mask.value == 0xFFFFFFFFu; }},
        {R"({"_mask": ["Enemy", 0]})", [](const Mover& m) { return m._mask.value == ((1u << 9) | 1u); }},
        {R"({"_mask": []})", [](const Mover& m) { return m._mask.value == 0; }},
        {R"({"_size": "Huge"})", [](const Mover& m) { return m._size == Size::Huge; }},
        {R"({"_size": 1})", [](const Mover& m) { return m._size == Size::Big; }},
        {R"({"_buddy": null})", [](const Mover& m) { return !m._buddy; }},
        {R"({"_list": []})", [](const Mover& m) { return m._list.empty(); }},
        {R"({"_weights": {}})", [](const Mover& m) { return m._weights.empty(); }},
        {R"({"_record": {"speed": 2}})", [](const Mover& m) { return m._record == Stats{0, 2}; }},
    };
    for (const Case& c : cases) {
        // The list belongs to the fixture and outlives the loop step, so a problem from one case
        // would otherwise be blamed on the next.
        problems_.clear();
        Mover& m = Read(Json::parse(c.fields));
        EXPECT_TRUE(c.holds(m)) << c.fields;
        EXPECT_TRUE(problems_.empty()) << c.fields << ": " << problems_[0].ToString();
    }
}

// One document holds a fault in each of eleven fields, which also shows that a fault in one field
// does not stop the reading of the others.
TEST_F(FieldReader, AWrongValueIsReportedAndLeavesTheFieldAsItWas) {
    // Some values fail only by range: 2147483648 is one more than a 32-bit integer holds, and 1e39
    // is a valid double but lies above the largest float, about 3.4e38. Others have the wrong
    // kind, such as 1 for a boolean, or the wrong length, such as four numbers for a vector of
    // three.
    Mover& m = Read(Json::parse(R"({
        "_count": 2147483648, "_speed": 1e39, "_flag": 1, "_label": null, "_offset": [1, 2, 3, 4],
        "_cell": [1.5, 2], "_mask": -1, "_list": [1, "two", 3], "_stats": [{"hp": 1, "armour": 2}],
        "_buddy": "#missing", "_record": [1]
    })"));
    EXPECT_EQ(m._count, 0);
    // The default of this field is 1 and not 0, so the check tells a field left alone from one
    // that was set to zero.
    EXPECT_EQ(m._speed, 1);
    EXPECT_FALSE(m._flag);
    EXPECT_EQ(m._offset, engine::Vec3());
    // One bad element spoils the whole vector: [1.5, 2] leaves (0, 0) and does not take over the
    // 2. Lists differ, as the next checks show.
    EXPECT_EQ(m._cell, engine::Vec2Int());
    EXPECT_EQ(m._mask.value, 0u);
    EXPECT_EQ(m._list, (std::vector<int>{1, 0, 3}));  // the list keeps its length, the bad element its default
    // The known key hp is read although its neighbour armour is unknown, and speed, which is not
    // given, keeps 0.
    EXPECT_EQ(m._stats, (std::vector<Stats>{{1, 0}}));
    std::vector<std::string> got;
    for (auto& p : problems_) got.push_back(p.where + ": " + p.message);
    // The order is that in which Mover::Fields visits its members, not the order of the JSON text:
    // _flag comes first here although _count comes first above. Reordering the visits in Mover
    // changes this list.
    EXPECT_EQ(got, (std::vector<std::string>{
                       "/fields/_flag: expected true or false, got 1",
                       "/fields/_count: expected an integer from -2147483648 to 2147483647, got 2147483648",
                       "/fields/_speed: expected a finite number in range, got 1e+39",
                       "/fields/_label: expected a string, got null",
                       "/fields/_offset: expected [x, y, z] or {\"x\": .., \"y\": .., \"z\": ..}, got a list",
                       "/fields/_cell: expected [x, y] of integers (element 0: expected an integer, got 1.5)",
                       "/fields/_mask: expected a layer mask (an integer, or a list of layer names), got -1",
                       "/fields/_buddy: broken reference \"#missing\": unknown",
                       "/fields/_list/1: expected an integer, got \"two\"",
                       "/fields/_stats/0/armour: unknown field \"armour\"",
                       "/fields/_record: expected an object of fields, got a list",
                   }));
}

// Writes a filled Mover, reads the text into a new one, writes that one too and compares both
// documents. This covers every written field without naming each. A few members are also compared
// directly, because a field the writer left out would be absent from both documents and go
// unnoticed.
TEST_F(FieldReader, WriterOutputReadsBackToTheSameValues) {
    auto& source = engine::GameObject::CreateTemplate("source").AddComponent<Mover>();
    auto& target = engine::GameObject::CreateTemplate("target");
    // Makes the resolver return the same object that the writer below names "#other", so the
    // reference can come back to the same address.
    other_ = &target;
    source._flag = true;
    source._count = -7;
    // Needs 41 bits, so a path through a 32-bit integer would lose it.
    source._big = 1ll << 40;
    source._speed = 0.1f;
    source._precise = 1.0 / 3.0;
    source._label = "line\n\"quoted\"";
    source._direction = {0.3f, -2};
    source._offset = {1, 2, 3};
    source._cell = {-1, 4};
    source._cell3 = {5, 6, 7};
    source._tint = {0.2f, 0.4f, 0.6f, 0.8f};
    source._area = {1, 2, 3, 4};
    // Sets bits 31, 9, 8 and 0. Layers 8 and 9 have names in the fixture's table while 0 and 31
    // have none, so the mask must survive even where no name can stand for a bit.
    source._mask = engine::LayerMask(0x80000301u);
    source._size = Size::Huge;
    source._target.Reset(&target);
    source._list = {5, 4};
    source._stats = {{1, 1.5f}, {2, 2.5f}};
    source._weights = {{"x", 1}, {"y", 0.5f}};
    source._record = {3, 4};
    source._onHit.AddCall(target, "SetActive").boolArgument = true;

    Json out;
    // The writer asks this function for the text of each reference. Objects are told apart by
    // address, and any object but the target gives an empty string.
    engine::JsonFieldWriter writer(out, [&](const engine::Object& o) { return &o == &target ? std::string("#other") : ""; });
    source.Fields(writer);
    // Widened to double first, the same value would print as 0.10000000149011612.
    EXPECT_EQ(out["_speed"].dump(), "0.1");  // the shortest text of the float
    EXPECT_EQ(out["_size"], "Huge");
    EXPECT_EQ(out["_target"], "#other");
    // This reference was never set, and the reader accepts the null that is written for it.
    EXPECT_TRUE(out["_buddy"].is_null());

    // Going through dump and parse, instead of handing over the document itself, also tests that
    // numbers and escaped characters survive as text.
    Mover& copy = Read(Json::parse(out.dump()));
    EXPECT_TRUE(problems_.empty()) << problems_[0].ToString();
    Json again;
    engine::JsonFieldWriter second(again, [&](const engine::Object& o) { return &o == &target ? std::string("#other") : ""; });
    copy.Fields(second);
    EXPECT_EQ(again, out);
    EXPECT_EQ(copy._target.get(), &target);
    EXPECT_EQ(copy._label, source._label);
    EXPECT_EQ(copy._speed, source._speed);
    EXPECT_EQ(copy._precise, source._precise);
}

}  // namespace
}  // namespace contenttest
