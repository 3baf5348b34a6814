// The level file's example stream: a map with one layer 0 holding Grass at (1, 2, 0), no placed
// objects, background 0 and no music, written record for record as the level format lays it out.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LevelRecords.h"
#include "StreamBuilder.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::StreamBuilder;

const char* kLibrary = "Woodhew, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kNs = "MapEditor.SavesSystem.";

// Ids run breadth first from the root: its three members are 3, 4 and 5, and what those refer to
// comes after them. The trailing numbers count records, which differ from ids because string 9 is
// written inside record 9 and has no record of its own.
StreamBuilder ExampleStream() {
    StreamBuilder s;
    s.Header(1);                                                                        // 1
    s.Library(2, kLibrary);                                                             // 2
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, kNs + "MapSaveData", {"Layers", "Prefabs", "GeneralData"})  // 3
        .Raw({4, 4, 4})
        .Str(kNs + "LayerInfo[]").I32(2)
        .Str(kNs + "PrefabInfo[]").I32(2)
        .Str(kNs + "GeneralMapData").I32(2)
        .I32(2);
    // These references point forward to objects that appear later in the stream, so a reader can
    // resolve them only after reading on.
    s.Ref(3).Ref(4).Ref(5);
    s.ClassArray(3, 1, kNs + "LayerInfo", 2).Ref(6);                                    // 4
    // The array has length 0, so no items follow and the next record starts at once.
    s.ClassArray(4, 0, kNs + "PrefabInfo", 2);                                          // 5
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 5, kNs + "GeneralMapData", {"BackgroundId", "MusicId"})  // 6
        .Raw({0, 1}).U8(8).I32(2)
        .I32(0).Null();
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 6, kNs + "LayerInfo", {"Layer", "Tiles"})  // 7
        .Raw({0, 4}).U8(8).Str(kNs + "TileInfo[]").I32(2).I32(2)
        .I32(0).Ref(7);
    s.ClassArray(7, 1, kNs + "TileInfo", 2).Ref(8);                                     // 8
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 8, kNs + "TileInfo", {"Asset", "Positions"})  // 9
        .Raw({1, 4}).Str(kNs + "SerializableVector3Int[]").I32(2).I32(2)
        .String(9, "Grass").Ref(10);
    s.ClassArray(10, 1, kNs + "SerializableVector3Int", 2).Ref(11);                     // 10
    // The first three bytes are the type tags of X, Y and Z, and the next three are their extra
    // type information.
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 11, kNs + "SerializableVector3Int", {"X", "Y", "Z"})  // 11
        .Raw({0, 0, 0, 8, 8, 8}).I32(2)
        .I32(1).I32(2).I32(0);
    s.End();                                                                            // 12
    return s;
}

// Comparing bytes fixes more than the content: the writer's numbering, record order and inline
// string have to match as well. The library name is part of the stream, so both sides use the same
// constant.
TEST(ExampleStream, WriterProducesItByteForByte) {
    Graph graph = level_test::BuildGraph(level_test::ExampleMap(), kLibrary);
    EXPECT_EQ(Writer().Write(graph), ExampleStream().bytes);
}

TEST(ExampleStream, ReadsBackIntoTheMap) {
    auto bytes = ExampleStream().bytes;
    size_t end = 0;
    Graph graph = Reader().Read(bytes, 0, &end);
    // The reader reports where it stopped, and this shows that it used the whole stream including
    // the end record.
    EXPECT_EQ(end, bytes.size());
    auto map = level_test::MakeBinder().Bind<level_test::MapSaveData>(graph);
    EXPECT_EQ(map, level_test::ExampleMap());

    // The ids and record positions the stream gave.
    const Object& root = graph.At(graph.Root());
    EXPECT_EQ(root.id, 1);
    EXPECT_EQ(graph.ClassOf(root).name, kNs + "MapSaveData");
    ASSERT_EQ(graph.Libraries().size(), 1u);
    EXPECT_EQ(graph.Libraries()[0].id, 2);
    EXPECT_EQ(graph.Libraries()[0].name, kLibrary);
}

TEST(ExampleStream, FixtureFileIsTheExample) {
    std::ifstream in(std::string(WOODHEW_FIXTURES_DIR) + "/nrbf/example.nrbf", std::ios::binary);
    // Stream iterators copy raw bytes without skipping whitespace. A fixture that cannot be opened
    // gives an empty vector, which fails the comparison below.
    std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(file, ExampleStream().bytes);
}

}  // namespace
