/*
 * Checks the level file format in both directions: maps are written to bytes or to an object
 * graph, read back and compared by value. The expected bytes come from a hand-laid stream and from
 * a fixture file made by another writer, so an error shared by this reader and writer would still
 * show. Other cases edit the graph between ToGraph and Writer to produce old class names, unknown
 * classes, a wrong root or null items. Rejected streams are checked by their error text, and
 * skipped items by the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/nrbf/Error.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"
#include "flow/level_format/LevelFileFormat.h"
#include "foundation/save_system/SaveFileFormat.h"

namespace {

using namespace MapEditor::SavesSystem;
using Game::Gameplay::Common::KeyValuePtr;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

// Lays out stream bytes by hand, to state the expected records independently of the writer.
class Bytes {
public:
    Bytes& U8(uint8_t v) { out.push_back(v); return *this; }
    // Writes the low byte first, so 258 becomes 02 01 00 00 and -1 becomes four FF bytes. The
    // value is made unsigned before shifting so that negative numbers shift in a well-defined way.
    Bytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    // The length goes first, seven bits to a byte with the low bits leading, and the high bit says
    // that another byte follows. A length of 200 becomes C8 01. The do loop runs at least once, so
    // an empty string still writes a single 0.
    Bytes& Str(const std::string& s) {
        size_t n = s.size();
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            out.push_back(n ? (b | 0x80) : b);
        } while (n);
        out.insert(out.end(), s.begin(), s.end());
        return *this;
    }
    // Points to an object by id, and that object may come later in the stream.
    Bytes& Ref(int32_t id) { return U8(9).I32(id); }
    // Lays out the head of a one-dimensional array of class items; the caller appends the items.
    // The closing 2 is the id that the expected stream gives its library record, so the helper
    // fits only streams numbered that way.
    Bytes& ClassArray(int32_t id, int32_t length, const std::string& element) {
        return U8(7).I32(id).U8(0).I32(1).I32(length).U8(4).Str(element).I32(2);
    }
    std::vector<uint8_t> out;
};

// A small complete map that the other tests alter: one layer with one tile, a list of placed
// objects that is present but empty, and no music id.
MapSaveData GrassMap() {
    MapSaveData map;
    map.Layers = std::vector<LayerInfo>{{0, std::vector<TileInfo>{{"Grass", std::vector<SerializableVector3Int>{{1, 2, 0}}}}}};
    map.Prefabs = std::vector<PrefabInfo>{};
    map.GeneralData = GeneralMapData{0, std::nullopt};
    return map;
}

// Leaves Options untouched, so a test that needs a list of choices sets it afterwards.
KeyValuePtr Entry(const char* key, const char* value, KeyValue::ValueTypes type) {
    auto e = std::make_shared<KeyValue>();
    e->Key = key;
    e->Value = value;
    e->ValueType = type;
    return e;
}

TEST(LevelFileFormatTest, WritesTheStandardRecordLayout) {
    const std::string ns = "MapEditor.SavesSystem.";
    Bytes b;
    // The header names object 1 as the root, which is the MapSaveData record below.
    b.U8(0).I32(1).I32(-1).I32(1).I32(0);
    b.U8(12).I32(2).Str(Core::Persistent::SaveFileFormat::kLibraryName);
    // A class record gives the member count, then the names, then one type byte for each member,
    // and only then the extra details of those types. Changing a member therefore means changing
    // all of these parts in step.
    b.U8(5).I32(1).Str(ns + "MapSaveData").I32(3).Str("Layers").Str("Prefabs").Str("GeneralData").U8(4).U8(4).U8(4);
    b.Str(ns + "LayerInfo[]").I32(2).Str(ns + "PrefabInfo[]").I32(2).Str(ns + "GeneralMapData").I32(2).I32(2);
    // The root's values are only references. Ids 3, 4 and 5 are laid out in that order before
    // anything they refer to, so the layer inside array 3 gets id 6, not 4.
    b.Ref(3).Ref(4).Ref(5);
    b.ClassArray(3, 1, ns + "LayerInfo").Ref(6);
    b.ClassArray(4, 0, ns + "PrefabInfo");
    b.U8(5).I32(5).Str(ns + "GeneralMapData").I32(2).Str("BackgroundId").Str("MusicId").U8(0).U8(1).U8(8).I32(2);
    // BackgroundId is written as the number 0, while the missing MusicId becomes a null record
    // instead of an empty string.
    b.I32(0).U8(10);
    b.U8(5).I32(6).Str(ns + "LayerInfo").I32(2).Str("Layer").Str("Tiles").U8(0).U8(4).U8(8).Str(ns + "TileInfo[]").I32(2).I32(2);
    b.I32(0).Ref(7);
    b.ClassArray(7, 1, ns + "TileInfo").Ref(8);
    b.U8(5).I32(8).Str(ns + "TileInfo").I32(2).Str("Asset").Str("Positions").U8(1).U8(4);
    b.Str(ns + "SerializableVector3Int[]").I32(2).I32(2);
    // The string is written in place and takes id 9, while the positions array is only referred to
    // and follows as object 10.
    b.U8(6).I32(9).Str("Grass").Ref(10);
    b.ClassArray(10, 1, ns + "SerializableVector3Int").Ref(11);
    b.U8(5).I32(11).Str(ns + "SerializableVector3Int").I32(3).Str("X").Str("Y").Str("Z").U8(0).U8(0).U8(0);
    // The type bytes of X, Y and Z come first, then the library id, and last the cell values 1, 2
    // and 0.
    b.U8(8).U8(8).U8(8).I32(2).I32(1).I32(2).I32(0);
    b.U8(11);

    EXPECT_EQ(LevelFileFormat().Write(GrassMap()), b.out);
}

TEST(LevelFileFormatTest, RoundTripsPlacedObjectsAndTheirProperties) {
    KeyValuePtr speed = Entry("speed", "2.5", KeyValue::ValueTypes::Float);
    // For an Option entry the value is an index into Options, so "1" selects "Tall". That option
    // has no second string, which tests an absent text next to a present one.
    KeyValuePtr kind = Entry("kind", "1", KeyValue::ValueTypes::Option);
    kind->Options = std::vector<KeyValue::OptionInfo>{{"Small", "tree_s"}, {"Tall", std::nullopt}};
    MapSaveData map = GrassMap();
    map.Layers->push_back({3, std::vector<TileInfo>{}});
    // The three objects cover a full record, one without a property list, and one with an empty
    // list but neither id nor position. Absent and empty have to stay distinct through the round
    // trip.
    map.Prefabs = std::vector<PrefabInfo>{
        {"0f1e2d3c-0000-4000-8000-00000000abcd", SerializableVector3{1.5f, -2.0f, 0.0f}, std::vector<KeyValuePtr>{speed, kind}},
        {"bare", SerializableVector3{}, std::nullopt},
        {std::nullopt, std::nullopt, std::vector<KeyValuePtr>{}},
    };
    map.GeneralData = GeneralMapData{4, "Forest"};

    LevelFileFormat format;
    MapSaveData back = format.Read(format.Write(map), "round.lmx");
    ASSERT_TRUE(back.Layers && back.Prefabs && back.GeneralData);
    EXPECT_EQ(*back.Layers, *map.Layers);
    EXPECT_EQ(*back.GeneralData, *map.GeneralData);
    ASSERT_EQ(back.Prefabs->size(), 3u);
    const PrefabInfo& placed = (*back.Prefabs)[0];
    EXPECT_EQ(placed.Guid, (*map.Prefabs)[0].Guid);
    EXPECT_EQ(placed.WorldPosition, (*map.Prefabs)[0].WorldPosition);
    ASSERT_TRUE(placed.Properties);
    ASSERT_EQ(placed.Properties->size(), 2u);
    // Reading creates new entries, so the pointers are followed and the contents compared.
    EXPECT_EQ(*(*placed.Properties)[0], *speed);
    EXPECT_EQ(*(*placed.Properties)[1], *kind);
    EXPECT_FALSE((*back.Prefabs)[1].Properties);
    EXPECT_FALSE((*back.Prefabs)[2].Guid);
    EXPECT_FALSE((*back.Prefabs)[2].WorldPosition);
    EXPECT_TRUE((*back.Prefabs)[2].Properties && (*back.Prefabs)[2].Properties->empty());
}

TEST(LevelFileFormatTest, SharedEntriesKeysAndOptionsAreWrittenOnce) {
    // Two objects of one template: equal keys and option lists, and one entry given to both.
    KeyValuePtr a = Entry("kind", "0", KeyValue::ValueTypes::Option);
    KeyValuePtr b = Entry("kind", "1", KeyValue::ValueTypes::Option);
    // Each entry gets its own copy of the list, so a single array in the stream shows that the
    // writer merges lists by content and not by address.
    a->Options = b->Options = std::vector<KeyValue::OptionInfo>{{"Small", ""}, {"Tall", ""}};
    KeyValuePtr shared = Entry("speed", "3", KeyValue::ValueTypes::Integer);
    MapSaveData map = GrassMap();
    map.Prefabs = std::vector<PrefabInfo>{{"t", SerializableVector3{}, std::vector<KeyValuePtr>{a, shared}},
                                          {"t", SerializableVector3{}, std::vector<KeyValuePtr>{b, shared}}};
    // Reads the bytes back as a bare graph, since counting stored objects needs the stream's own
    // records and not the finished map.
    engine::nrbf::Graph written = engine::nrbf::Reader().Read(LevelFileFormat().Write(map));
    size_t keys = 0, entries = 0, optionArrays = 0, valueTypes = 0;
    for (const auto& o : written.Objects()) {
        if (o.kind == engine::nrbf::ObjectKind::String && (o.text == "kind" || o.text == "speed")) ++keys;
        if (o.kind == engine::nrbf::ObjectKind::Class) {
            const std::string& name = written.ClassOf(o).name;
            // A comparison adds 1 when it is true and 0 when it is not, so these lines count
            // matching records.
            entries += name == "Game.Gameplay.Common.PrefabProperties+KeyValue";
            valueTypes += name == "Game.Gameplay.Common.PrefabProperties+KeyValue+ValueTypes";
            if (name == "Game.Gameplay.Common.PrefabProperties+KeyValue+ValueTypes") {
                // The enumeration values are class records too, but they are expected to carry
                // negative ids, apart from the positive ids that references use.
                EXPECT_LT(o.id, 0);
            }
        }
        // Only arrays of exactly two options are counted, which is the length of the list given to
        // both "kind" entries.
        if (o.kind == engine::nrbf::ObjectKind::Array &&
            written.ArrayOf(o).element.className == "Game.Gameplay.Common.PrefabProperties+KeyValue+OptionInfo" &&
            written.ItemCount(o) == 2)
            ++optionArrays;
    }
    // The map lists four properties, but one entry appears twice, so three entries are stored,
    // each with its own type value. They use two different keys, "kind" and "speed", and one
    // option list.
    EXPECT_EQ(keys, 2u);
    EXPECT_EQ(entries, 3u);
    EXPECT_EQ(valueTypes, 3u);
    EXPECT_EQ(optionArrays, 1u);

    MapSaveData back = LevelFileFormat().Read(LevelFileFormat().Write(map), "shared.lmx");
    EXPECT_EQ((*(*back.Prefabs)[0].Properties)[1], (*(*back.Prefabs)[1].Properties)[1]);  // still one entry
    // Sharing the option list must not merge the entries: b keeps its own index 1 where a holds 0.
    EXPECT_EQ((*(*back.Prefabs)[1].Properties)[0]->IntegerValue(), 1);
}

TEST(LevelFileFormatTest, OldPropertyClassNamesReadAsTheCurrentOnes) {
    MapSaveData map = GrassMap();
    KeyValuePtr e = Entry("height", "4", KeyValue::ValueTypes::Integer);
    e->Options = std::vector<KeyValue::OptionInfo>{{"A", "a"}};
    map.Prefabs = std::vector<PrefabInfo>{{"t", SerializableVector3{}, std::vector<KeyValuePtr>{e}}};
    engine::nrbf::Graph graph = LevelFileFormat::ToGraph(map);
    // Renames the classes inside the graph, so the bytes look like a file saved under the old
    // names.
    for (size_t i = 0; i < graph.Classes().size(); ++i) {
        std::string& name = graph.MutableClass(static_cast<uint32_t>(i)).name;
        const std::string current = "Game.Gameplay.Common.";
        // Calling rfind with position 0 tests for a prefix. Here
        // "Game.Gameplay.Common.PrefabProperties+KeyValue" becomes
        // "Game.Prefabs.PrefabProperties+KeyValue", and nested names change the same way.
        if (name.rfind(current, 0) == 0) name = "Game.Prefabs." + name.substr(current.size());
    }
    MapSaveData back = LevelFileFormat().Read(engine::nrbf::Writer().Write(graph), "old.lmx");
    ASSERT_TRUE(back.Prefabs && (*back.Prefabs)[0].Properties);
    EXPECT_EQ(*(*(*back.Prefabs)[0].Properties)[0], *e);

    // The binder replaces only the old prefix and keeps the rest of the name. It returns no value
    // for a name it does not translate, whether that is already current or differs only in letter
    // case.
    MapSaveDataSerializationBinder binder;
    EXPECT_EQ(binder.BindToType("any", "Game.Prefabs.PrefabProperties+KeyValue"),
              "Game.Gameplay.Common.PrefabProperties+KeyValue");
    EXPECT_EQ(binder.BindToType("any", "Game.Prefabs.PrefabProperties+KeyValue+ValueTypes"),
              "Game.Gameplay.Common.PrefabProperties+KeyValue+ValueTypes");
    EXPECT_EQ(binder.BindToType("any", "game.prefabs.PrefabProperties+KeyValue"), std::nullopt);
    EXPECT_EQ(binder.BindToType("any", "MapEditor.SavesSystem.MapSaveData"), std::nullopt);
}

// A map written by an independent writer of the format (the same graph as PeerMap below).
std::vector<uint8_t> PeerMapBytes() {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty vector,
    // which the test checks for before comparing.
    std::ifstream in(std::string(WOODHEW_FIXTURES_DIR) + "/level_format/peer-map.lmx", std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

MapSaveData PeerMap() {
    // Both "Speed" entries of the template share their option list; the peer numbers its
    // enumeration differently, so the stored type is just the number 3.
    auto options = std::vector<KeyValue::OptionInfo>{{"Slow", "snail"}, {"Fast", std::nullopt}};
    // Each call makes a new entry with its own copy of the options, so the two objects hold equal
    // but separate entries.
    auto speed = [&] {
        KeyValuePtr e = Entry("Speed", "Fast", static_cast<KeyValue::ValueTypes>(3));
        e->Options = options;
        return e;
    };
    KeyValuePtr hidden = Entry("Hidden", "", KeyValue::ValueTypes::String);
    // Entry has stored an empty string here. Resetting it makes the value absent, which the format
    // keeps apart from empty.
    hidden->Value.reset();
    hidden->Options.reset();
    MapSaveData map;
    map.Layers = std::vector<LayerInfo>{
        {0, std::vector<TileInfo>{{"Grass", std::vector<SerializableVector3Int>{{1, 2, 0}, {2, 2, 0}}},
                                  {"Rock", std::vector<SerializableVector3Int>{}}}},
        {3, std::vector<TileInfo>{}}};
    map.Prefabs = std::vector<PrefabInfo>{{"guid-a", SerializableVector3{1.5f, -2, 0}, std::vector<KeyValuePtr>{speed(), hidden}},
                                          {"guid-a", SerializableVector3{4, 0.25f, 0}, std::vector<KeyValuePtr>{speed()}},
                                          {"guid-b", SerializableVector3{0, 0, 0}, std::nullopt}};
    map.GeneralData = GeneralMapData{2, "Forest"};
    return map;
}

TEST(LevelFileFormatTest, ReadsAndWritesTheSameBytesAsAnIndependentWriter) {
    const std::vector<uint8_t> peer = PeerMapBytes();
    ASSERT_FALSE(peer.empty());
    MapSaveData expected = PeerMap();
    // The comparison covers the whole stream, including the library name, so the peer's name is
    // passed in place of the default one.
    EXPECT_EQ(engine::nrbf::Writer().Write(LevelFileFormat::ToGraph(
                  expected, "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null")),
              peer);

    MapSaveData read = LevelFileFormat().Read(peer, "peer-map.lmx");
    EXPECT_EQ(*read.Layers, *expected.Layers);
    EXPECT_EQ(*read.GeneralData, *expected.GeneralData);
    ASSERT_EQ(read.Prefabs->size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        const PrefabInfo& got = (*read.Prefabs)[i];
        const PrefabInfo& want = (*expected.Prefabs)[i];
        EXPECT_EQ(got.Guid, want.Guid);
        EXPECT_EQ(got.WorldPosition, want.WorldPosition);
        ASSERT_EQ(got.Properties.has_value(), want.Properties.has_value());
        // The assertion above has shown that both sides agree, so when one list is absent the
        // other is too and there is nothing to compare.
        if (!got.Properties) continue;
        ASSERT_EQ(got.Properties->size(), want.Properties->size());
        for (size_t k = 0; k < got.Properties->size(); ++k) EXPECT_EQ(*(*got.Properties)[k], *(*want.Properties)[k]);
    }
}

// Each fault names the file and the byte where the stream went wrong.
TEST(LevelFileFormatTest, RejectedStreamsNameTheFileAndTheByte) {
    std::vector<uint8_t> good = LevelFileFormat().Write(GrassMap());
    // Half of a good stream begins correctly and then ends too early.
    std::vector<uint8_t> truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    engine::nrbf::Graph foreign = LevelFileFormat::ToGraph(GrassMap());
    // Only the name of the tile class changes. The stream stays well formed, so the refusal has to
    // come from the check on class names.
    for (size_t i = 0; i < foreign.Classes().size(); ++i)
        if (foreign.Classes()[i].name == "MapEditor.SavesSystem.TileInfo")
            foreign.MutableClass(static_cast<uint32_t>(i)).name = "System.Diagnostics.Process";
    const struct {
        std::vector<uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {{}, "m.lmx: the stream is empty at byte 0"},
        {truncated, "m.lmx: "},
        {engine::nrbf::Writer().Write(foreign), "m.lmx: unknown class System.Diagnostics.Process: not one the game reads at byte "},
    };
    for (const auto& c : cases) {
        try {
            (void)LevelFileFormat().Read(c.bytes, "m.lmx");
            // Reached only when Read returns normally, which means a bad stream was accepted. An
            // exception of another type is not caught here and fails the test as well.
            ADD_FAILURE() << "read " << c.reason;
        } catch (const engine::nrbf::Error& e) {
            // The reason has to stand at the start of the message. The truncated case fixes only
            // the file name, because the exact fault depends on where the cut falls.
            EXPECT_EQ(std::string(e.what()).rfind(c.reason, 0), 0u) << e.what();
            // The check at the start does not ask for a position in the truncated case, so it is
            // required separately here.
            EXPECT_NE(std::string(e.what()).find(" at byte "), std::string::npos);
        }
    }
}

TEST(LevelFileFormatTest, ARootOtherThanAMapIsTheCallersError) {
    MapSaveData map = GrassMap();
    engine::nrbf::Graph graph = LevelFileFormat::ToGraph(map);
    // Root at the general record instead.
    for (uint32_t i = 0; i < graph.Objects().size(); ++i)
        if (graph.At(i).kind == engine::nrbf::ObjectKind::Class &&
            graph.ClassOf(graph.At(i)).name == "MapEditor.SavesSystem.GeneralMapData")
            graph.SetRoot(i);
    // This stream parses and holds only known classes; just its root is wrong. It therefore raises
    // its own exception type, which a caller can tell apart from a damaged file.
    EXPECT_THROW((void)LevelFileFormat().Read(engine::nrbf::Writer().Write(graph), "g.lmx"), NotAMapSaveDataError);

    // A null inside an array of records is an absent item: passed over, the rest read.
    engine::nrbf::Graph holes = LevelFileFormat::ToGraph(map);
    for (uint32_t i = 0; i < holes.Objects().size(); ++i)
        if (holes.At(i).kind == engine::nrbf::ObjectKind::Array && holes.ArrayOf(holes.At(i)).element.className ==
                                                                       "MapEditor.SavesSystem.LayerInfo")
            holes.MutableObject(i).values[0] = engine::nrbf::Value();
    MapSaveData read = LevelFileFormat().Read(engine::nrbf::Writer().Write(holes), "h.lmx");
    ASSERT_TRUE(read.Layers);
    // GrassMap has a single layer, so dropping the first leaves an empty range. The list must come
    // back present and empty.
    EXPECT_EQ(*read.Layers, std::vector<LayerInfo>(map.Layers->begin() + 1, map.Layers->end()));
}

// Another writer's map whose arrays hold absent items (NrbfPeer write-map-absent): a null layer and
// a run of them, null tiles, positions and placed objects are passed over and logged, null property
// entries dropped, and options keep their places, since a stored option is an index.
TEST(LevelFileFormatTest, AbsentItemsOfAnotherWritersMapAreSkippedAndTheRestLoads) {
    std::ifstream in(std::string(WOODHEW_FIXTURES_DIR) + "/level_format/peer-map-absent.lmx", std::ios::binary);
    // The extra parentheses around the first iterator are needed: without them the line would
    // declare a function named bytes instead of a vector.
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    // The capture starts before Read because the warnings are logged while the map is being
    // loaded.
    engine::LogCapture log;
    MapSaveData read = LevelFileFormat().Read(bytes, "peer-map-absent.lmx");

    // Only layer 0 remains, and within it the two grass positions have closed up over the null
    // between them.
    EXPECT_EQ(*read.Layers, (std::vector<LayerInfo>{
                                {0, std::vector<TileInfo>{{"Grass", std::vector<SerializableVector3Int>{{1, 2, 0}, {2, 2, 0}}}}}}));
    ASSERT_EQ(read.Prefabs->size(), 2u);
    const PrefabInfo& a = (*read.Prefabs)[0];
    EXPECT_EQ(a.Guid, "guid-a");
    EXPECT_EQ(a.WorldPosition, (SerializableVector3{1.5f, -2, 0}));
    ASSERT_TRUE(a.Properties);
    ASSERT_EQ(a.Properties->size(), 2u);
    EXPECT_EQ((*a.Properties)[0]->Key, "Speed");
    // The null option stays as a default OptionInfo at index 1, so "Fast" keeps index 2. Dropping
    // it would move "Fast" to 1 and change what a stored index selects.
    EXPECT_EQ((*a.Properties)[0]->Options,
              (std::vector<KeyValue::OptionInfo>{{"Slow", "snail"}, KeyValue::OptionInfo{}, {"Fast", std::nullopt}}));
    EXPECT_EQ((*a.Properties)[1]->Key, "Hidden");
    const PrefabInfo& b = (*read.Prefabs)[1];
    EXPECT_EQ(b.Guid, "guid-b");
    // A missing position stays absent and is not turned into the origin, which would be a valid
    // place.
    EXPECT_FALSE(b.WorldPosition);
    EXPECT_FALSE(b.Properties);
    EXPECT_EQ(*read.GeneralData, (GeneralMapData{1, std::nullopt}));

    // There is one warning for each list, giving its total and the first gap. The index counts
    // places in the stored array: for Positions the gap at 1 lay between the two cells that were
    // kept.
    for (const char* line : {"MapEditor.SavesSystem.MapSaveData.Layers holds 4 absent item(s), the first at index 0",
                             "MapEditor.SavesSystem.LayerInfo.Tiles holds 1 absent item(s), the first at index 0",
                             "MapEditor.SavesSystem.TileInfo.Positions holds 1 absent item(s), the first at index 1",
                             "MapEditor.SavesSystem.MapSaveData.Prefabs holds 1 absent item(s), the first at index 0"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, line)) << line;
    EXPECT_EQ(log.Entries().size(), 4u) << "property entries and options say nothing";
}

}  // namespace
