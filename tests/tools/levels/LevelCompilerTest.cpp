/*
 * Tests the level compiler on one small level text and the fixture's own content, independent of
 * the campaign. The first test builds the level in memory, checks its layers, objects and general
 * data, then compiles it and reads the bytes back. The second derives faulty sources from the same
 * text by replacing a piece of it and looks for the expected fault. The expected places are tied
 * to that text, so adding a line or shifting a column in it moves them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ContentCatalogue.h"
#include "LevelCompiler.h"
#include "flow/level_format/LevelFileFormat.h"

namespace {

using namespace MapEditor::SavesSystem;
using levels::ContentCatalogue;
using levels::Fault;
using levels::LevelCompiler;

const std::string kFixture = std::string(WOODHEW_FIXTURES_DIR) + "/levels/content";

// Uses EXPECT because ASSERT needs a function returning void. If reading fails, the test is
// already marked as failed and goes on with an empty catalogue.
ContentCatalogue Catalogue(const std::string& dir) {
    std::vector<std::string> errors;
    std::optional<ContentCatalogue> c = ContentCatalogue::Read(dir, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return c ? *c : ContentCatalogue();
}

// A whole level of the fixture's content; each error case below changes one thing of it.
const std::string kLevel =
    "# a small level\n"
    "music m_wild\n"
    "background 1\n"
    "legend\n"
    "D Dirt\n"
    "f Flower\n"
    "end\n"
    "layer Ground\n"
    "..f.\n"
    "DDDD\n"
    "D..D\n"
    "end\n"
    "place LevelStartingPoint 1 2\n"
    "place Gadget 2 2 speed=2.50 on=true mode=Fast label=\"two words\"\n"
    "place FinishArea 3 2\n";

// Changes the first match only. Text that isn't found fails the test, so a case cannot quietly run
// on the unchanged level after the level is edited.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

TEST(LevelCompiler, BuildsLayersObjectsAndGeneralDataFromASource) {
    ContentCatalogue catalogue = Catalogue(kFixture);
    std::vector<Fault> faults;
    std::optional<MapSaveData> data = LevelCompiler(catalogue).Build(kLevel, "small.level", faults);
    ASSERT_TRUE(data) << faults.front().ToString();

    // Every layer of the level scene, in its order; the bottom grid row is y 0, cells x fastest.
    ASSERT_EQ(data->Layers->size(), 2u);
    // The source never mentions this layer, yet it is present with an empty tile list.
    EXPECT_EQ((*data->Layers)[0].Layer, 4);
    EXPECT_TRUE((*data->Layers)[0].Tiles->empty());
    const LayerInfo& ground = (*data->Layers)[1];
    EXPECT_EQ(ground.Layer, 1);
    // Positions are grouped by tile. The bottom row "D..D" gives x 0 and 3 at y 0, "DDDD" gives x
    // 0 to 3 at y 1, and the "f" in "..f." gives x 2 at y 2.
    std::vector<TileInfo> tiles{
        {"Dirt", std::vector<SerializableVector3Int>{{0, 0, 0}, {3, 0, 0}, {0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}}},
        {"Flower", std::vector<SerializableVector3Int>{{2, 2, 0}}}};
    EXPECT_EQ(*ground.Tiles, tiles);

    ASSERT_EQ(data->Prefabs->size(), 3u);
    // Objects keep the order of the place lines, so the second one is the Gadget.
    const PrefabInfo& gadget = (*data->Prefabs)[1];
    EXPECT_EQ(gadget.Guid, "00000000-0000-4000-8000-000000000004");
    // Cell 2 2 becomes 2.5, 2.5: half a cell is added, which puts the object at the middle of its
    // cell.
    EXPECT_EQ(gadget.WorldPosition, (SerializableVector3{2.5f, 2.5f, 0}));
    // Every key of the template, its default where the source gives none, texts re-encoded.
    std::vector<std::pair<std::string, std::string>> entries;
    for (const auto& e : *gadget.Properties) entries.emplace_back(*e->Key, *e->Value);
    // The order differs from the source, which begins with speed. "count" isn't given there and
    // takes its default 3; 2.50 becomes "2.5", true becomes "True", and Fast becomes its index 1
    // among Slow and Fast.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{
                           {"count", "3"}, {"speed", "2.5"}, {"on", "True"}, {"label", "two words"}, {"mode", "1"}}));
    // The entry for "mode" carries its list of options along with the chosen index.
    EXPECT_EQ((*gadget.Properties)[4]->Options->size(), 2u);
    EXPECT_TRUE((*data->Prefabs)[0].Properties && (*data->Prefabs)[0].Properties->empty()) << "an empty bag stays a bag";
    EXPECT_FALSE((*data->Prefabs)[2].Properties) << "a template without a bag has no entries";
    EXPECT_EQ(data->GeneralData, (GeneralMapData{1, "m_wild"}));

    // The bytes read back as the same level.
    std::optional<std::vector<uint8_t>> bytes = LevelCompiler(catalogue).Compile(kLevel, "small.level", faults);
    // Compile starts again from the text, so this also shows that it agrees with the data from
    // Build.
    ASSERT_TRUE(bytes);
    MapSaveData back = LevelFileFormat().Read(*bytes, "small.lmx");
    EXPECT_EQ(*back.Layers, *data->Layers);
    // The entries are dereferenced so their contents are compared; the pointers of two separately
    // built levels would differ.
    EXPECT_EQ(*(*back.Prefabs)[1].Properties->at(1), *(*data->Prefabs)[1].Properties->at(1));
}

// Each case replaces one piece of the valid level and names the fault that must follow. Places are
// file, line and column, both counted from 1.
TEST(LevelCompiler, EveryFaultIsListedWithItsPlaceAndNothingIsBuilt) {
    ContentCatalogue catalogue = Catalogue(kFixture);
    struct Case {
        std::string from, to, fault;
    };
    const Case cases[] = {
        {"DDDD\n", "DDXD\n", "small.level:10:3: unknown tile character 'X'"},
        {"f Flower", "f Fern", "small.level:6:3: unknown tile \"Fern\" (not labelled \"Tile\")"},
        {"place FinishArea", "place Finish", "small.level:15:7: unknown template \"Finish\""},
        {"place FinishArea 3 2\n", "place FinishArea 3 2\nplace NoId 0 0\n", "small.level:16:7: template \"NoId\" has no UniqueId"},
        {"speed=2.50", "sped=2.50", "small.level:14:18: template \"Gadget\" has no property \"sped\""},
        {"speed=2.50", "speed=fast", "small.level:14:24: property \"speed\": \"fast\" is not a Float"},
        {"speed=2.50", "speed=1e99", "small.level:14:24: property \"speed\": \"1e99\" is out of range for a Float"},
        {"on=true", "count=2.5", "small.level:14:35: property \"count\": \"2.5\" is not an Integer"},
        {"on=true", "count=2147483648", "out of range for an Integer"},
        {"on=true", "on=yes", "small.level:14:32: property \"on\": \"yes\" is not a Boolean (True or False)"},
        {"mode=Fast", "mode=2", "small.level:14:42: property \"mode\": option 2 is out of range 0..1"},
        {"mode=Fast", "mode=Quick", "\"Quick\" is no option (an index 0..1 or one of: Slow, Fast)"},
        {"place LevelStartingPoint 1 2\n", "", "small.level:1:1: no LevelStartingPoint is placed"},
        {"place FinishArea 3 2\n", "", "small.level:1:1: no FinishArea is placed"},
        {"music m_wild", "music m_loud", "small.level:2:7: unknown music id \"m_loud\""},
        {"background 1", "background 2", "small.level:3:12: background 2 is out of range 0..1"},
        {"layer Ground", "layer Front", "small.level:8:7: unknown layer \"Front\" (no MapEditorLayer of that name)"},
        {"music m_wild\n", "", "small.level:1:1: no music line"},
        {"D..D\nend\n", "D..D\n", "small.level:8:1: layer block has no \"end\""},
        {"# a small level", "size 3", "small.level:1:1: unknown line \"size\""},
        {"place FinishArea 3 2\n", "place FinishArea 3 2\nplace LevelStartingPoint 0 2\n",
         "small.level:16:7: a second LevelStartingPoint"},
    };
    for (const Case& c : cases) {
        // Starts from the valid level again, so changes don't add up from case to case.
        std::string source = Replace(kLevel, c.from, c.to);
        std::vector<Fault> faults;
        EXPECT_FALSE(LevelCompiler(catalogue).Compile(source, "small.level", faults)) << c.fault;
        std::string all;
        for (const Fault& f : faults) all += f.ToString() + "\n";
        // Looks through the joined list because one change may cause further faults; the wanted
        // text can also be just a part of a message.
        EXPECT_NE(all.find(c.fault), std::string::npos) << "wanted: " << c.fault << "\ngot:\n" << all;
    }

    // Several faults at once: each is listed, in the order of the source.
    std::string source = Replace(Replace(Replace(kLevel, "DDDD", "DD?D"), "on=true", "on=maybe"), "background 1", "background -1");
    std::vector<Fault> faults;
    EXPECT_FALSE(LevelCompiler(catalogue).Compile(source, "small.level", faults));
    // Asserted, since the checks below index the list.
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0].line, 3);
    EXPECT_EQ(faults[1].line, 10);
    EXPECT_EQ(faults[2].line, 14);
}

}  // namespace
