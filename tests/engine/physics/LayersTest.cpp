// Layer names from content: lookups both ways, masks by name, and a reader that refuses anything
// but one array of 32 names, saying where.

#include "PhysicsFixture.h"

namespace physicstest {
namespace {

using engine::PhysicsLayers;

// Exercises the global layer name table through its two entrances, Load for a file and Parse for
// text. The first test loads a full table and checks lookups against it; the second feeds in
// malformed tables and compares the error texts and the table before and after. Because the table
// is shared state, the tests rely on the fixture resetting it to the default in SetUp.
class LayersTest : public PhysicsFixture {};

TEST_F(LayersTest, TheContentTableNamesTheGamesLayers) {
    std::string error;
    ASSERT_TRUE(PhysicsLayers::Load(std::string(WOODHEW_FIXTURES_DIR) + "/physics/layers.json", &error)) << error;
    struct Case {
        const char* name;
        int index;
    };
    const Case cases[] = {{"Default", 0},   {"Enemy", 9},       {"CollideWithDefaultOnly", 13}, {"Obstacles", 14},
                          {"Pushable", 15}, {"Throwable", 17},  {"ArcadeGame", 18},             {"Nothing", 31},
                          {"Missing", -1},  {"", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(PhysicsLayers::NameToLayer(c.name), c.index) << c.name;
        // Names that are not found map to -1, which is no layer index, so the reverse lookup is
        // skipped for them.
        if (c.index >= 0) {
            EXPECT_EQ(PhysicsLayers::LayerToName(c.index), c.name);
        }
    }
    EXPECT_EQ(PhysicsLayers::LayerToName(32), "");
    // An unknown name adds no bit: the mask is 32768 + 262144 = 294912, from layers 15 and 18
    // alone.
    EXPECT_EQ(PhysicsLayers::GetMask({"Pushable", "ArcadeGame", "Missing"}).value, (1u << 15) | (1u << 18));
}

TEST_F(LayersTest, BadTablesAreRefusedWithTheFileAndThePlace) {
    std::string names31 = "[";
    for (int i = 0; i < 31; ++i) names31 += std::string(i ? "," : "") + "\"\"";
    // Built before names31 gets its closing bracket, so it extends the open list of 31 entries to
    // 33.
    std::string names33 = names31 + ",\"\",\"\"]";
    names31 += "]";
    struct Case {
        const char* name;
        std::string text;
        const char* expect;
    };
    const Case cases[] = {
        {"not an array", R"({"a": 1})", "layers.json: the file is not a JSON array of layer names"},
        {"a string alone", R"("Default")", "layers.json: the file is not a JSON array of layer names"},
        {"a number inside", R"(["Default", 3])", "layers.json: entry 1 is a number, not a layer name"},
        {"a nested array", R"(["Default", ["x"]])", "layers.json: entry 1 is an array, not a layer name"},
        {"too few", names31, "layers.json: 31 layer names, expected 32"},
        {"too many", names33, "layers.json: more than 32 layer names"},
        {"broken JSON", R"(["Default", )", "layers.json: at byte"},
        {"empty", "", "layers.json: at byte 0"},
    };
    PhysicsLayers::Names before = PhysicsLayers::All();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(PhysicsLayers::Parse(c.text, "layers.json", &error));
        // Matches the start of the message only, so the reader may append details such as the byte
        // position after "at byte".
        EXPECT_EQ(error.rfind(c.expect, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(PhysicsLayers::Load(std::string(WOODHEW_FIXTURES_DIR) + "/physics/missing.json", &error));
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    // The copy was taken ahead of the loop, so this covers the refused Parse calls as well as the
    // failed Load.
    EXPECT_EQ(PhysicsLayers::All(), before) << "a failed load keeps the old table";
}

}  // namespace
}  // namespace physicstest
