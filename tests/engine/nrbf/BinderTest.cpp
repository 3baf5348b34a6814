// The closed allow-list binder: what it binds, and every way a graph can fail to become records.
#include <gtest/gtest.h>

#include <functional>

#include "LevelRecords.h"
#include "StreamBuilder.h"
#include "engine/nrbf/Binder.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;
using namespace level_test;
using nrbf_test::StreamBuilder;

const std::string kNs = "MapEditor.SavesSystem.";
const std::string kKeyValue = "Game.Gameplay.Common.PrefabProperties+KeyValue";

// A map that uses the awkward shapes: empty lists next to absent ones, null strings, a repeated
// prefab id and options carried by two prefabs. Records are compared with ==, so an empty list
// that came back as absent, or the reverse, would show up.
MapSaveData RichMap() {
    MapSaveData map;
    std::vector<OptionInfo> options{{"Slow", "snail"}, {"Fast", std::nullopt}};
    KeyValue speed{"Speed", 1, "Fast", options};
    KeyValue hidden{"Hidden", 3, std::nullopt, std::nullopt};
    map.Layers = std::vector<LayerInfo>{
        {0, std::vector<TileInfo>{{"Grass", std::vector<Vector3Int>{{1, 2, 0}, {2, 2, 0}}}, {"Rock", std::vector<Vector3Int>{}}}},
        {3, std::vector<TileInfo>{}},
    };
    map.Prefabs = std::vector<PrefabInfo>{
        {"guid-a", Vector3{1.5f, -2, 0}, std::vector<KeyValue>{speed, hidden}},
        {"guid-a", Vector3{4, 0.25f, 0}, std::vector<KeyValue>{speed}},
        {"guid-b", Vector3{0, 0, 0}, std::nullopt},
    };
    map.GeneralData = GeneralMapData{2, "Forest"};
    return map;
}

// Writes the graph and reads it back, so that its objects carry the offsets of real records in a
// stream.
Graph ThroughBytes(const Graph& graph) { return Reader().Read(Writer().Write(graph)); }

// Matches the whole name, so looking for the KeyValue class does not find the ValueTypes class
// nested in it. A miss fails the test but returns 0, and the caller goes on with the first class.
uint32_t FindClass(const Graph& g, const std::string& name) {
    for (uint32_t i = 0; i < g.Classes().size(); ++i)
        if (g.Classes()[i].name == name) return i;
    ADD_FAILURE() << "no class " << name;
    return 0;
}

uint32_t FindObject(const Graph& g, const std::string& className) {
    for (uint32_t i = 0; i < g.Objects().size(); ++i)
        if (g.At(i).kind == ObjectKind::Class && g.ClassOf(g.At(i)).name == className) return i;
    ADD_FAILURE() << "no object of " << className;
    return 0;
}

// Takes the first match in the order of the graph's objects. When a fault is put into every object
// of a class, this is the one the binder is expected to report.
size_t OffsetOfFirst(const Graph& g, const std::string& className) {
    for (const Object& o : g.Objects())
        if (o.kind == ObjectKind::Class && g.ClassOf(o).name == className) return o.offset;
    ADD_FAILURE() << "no object of " << className;
    return 0;
}

TEST(Binder, LevelRecordsSurviveWriteReadBind) {
    MapSaveData map = RichMap();
    Graph read = ThroughBytes(BuildGraph(map, "Lib"));
    EXPECT_EQ(MakeBinder().Bind<MapSaveData>(read), map);
}

// Both classes are renamed before writing, so the stream holds only the old names and the binder
// has to map them to the current records.
TEST(Binder, OldPropertyClassNamesReadAsTheCurrentOnes) {
    Graph graph = BuildGraph(RichMap(), "Lib");
    graph.MutableClass(FindClass(graph, kKeyValue)).name = "Game.Prefabs.PrefabProperties+KeyValue";
    graph.MutableClass(FindClass(graph, kKeyValue + "+ValueTypes")).name = "Game.Prefabs.PrefabProperties+KeyValue+ValueTypes";
    EXPECT_EQ(MakeBinder().Bind<MapSaveData>(ThroughBytes(graph)), RichMap());
}

TEST(Binder, PrimitiveArraysBindInOneCopyAndCheckTheirElementType) {
    Graph g;
    uint32_t bytes = g.AddPrimitiveArray(PrimitiveType::Byte, {1, 2, 255});
    // Sixteen zero bytes make two Int64 elements, hence the expected {0, 0} below.
    uint32_t longs = g.AddPrimitiveArray(PrimitiveType::Int64, std::vector<uint8_t>(16, 0));
    ClassInfo info{"Blob", MemberType::kNoLibrary, {"Bytes", "Longs"}, {MemberType::PrimitiveArray(PrimitiveType::Byte), MemberType::PrimitiveArray(PrimitiveType::Int64)}};
    g.SetRoot(g.AddClassObject(g.AddClass(info), {Value::Object(bytes), Value::Object(longs)}));
    struct Blob {
        std::vector<uint8_t> bytes;
        std::vector<int64_t> longs;
    };
    Binder ok;
    ok.Register<Blob>("Blob", [](const BindContext& c) {
        return Blob{c.Get<std::vector<uint8_t>>("Bytes"), c.Get<std::vector<int64_t>>("Longs")};
    });
    Blob blob = ok.Bind<Blob>(ThroughBytes(g));
    EXPECT_EQ(blob.bytes, (std::vector<uint8_t>{1, 2, 255}));
    EXPECT_EQ(blob.longs, (std::vector<int64_t>{0, 0}));

    Binder wrong;
    // The 16 bytes would also fit four 32-bit integers, so it takes a check of the element type,
    // not of the size, to make this throw.
    wrong.Register<std::vector<int32_t>>("Blob", [](const BindContext& c) { return c.Get<std::vector<int32_t>>("Longs"); });
    EXPECT_THROW(wrong.Bind<std::vector<int32_t>>(g), Error);
}

// A second registration of a name and an alias to an unregistered name both throw
// std::logic_error. The failed alias must leave nothing behind, so B is still not allowed.
TEST(Binder, RegistrationMistakesAreCaughtAtOnce) {
    Binder b;
    b.Register<int32_t>("A", [](const BindContext&) { return 1; });
    EXPECT_THROW(b.Register<int32_t>("A", [](const BindContext&) { return 2; }), std::logic_error);
    EXPECT_THROW(b.Alias("B", "Missing"), std::logic_error);
    EXPECT_TRUE(b.Allows("A"));
    EXPECT_FALSE(b.Allows("B"));
}

struct Fault {
    const char* fault;
    std::function<void(Graph&)> spoil;  // applied to the rich map's graph before it is written
    const char* message;
    std::function<size_t(const Graph&)> offset;  // the offset the error names, in the graph read back
};

// Returns a function because the offset is known only once the spoiled graph has been written and
// read back. The name is captured by value and so outlives the call.
std::function<size_t(const Graph&)> RecordOf(std::string className) {
    return [className](const Graph& g) { return OffsetOfFirst(g, className); };
}

// Each fault is put into a fresh graph that still writes and reads without complaint, so the error
// has to come from the binder. Both the message and the offset are checked, as the offset is what
// leads a maintainer to the bad record.
TEST(Binder, FaultsFailWithTheOffsetOfTheRecord) {
    std::vector<Fault> faults = {
        {"a class the game does not read",
         [](Graph& g) { g.MutableClass(FindClass(g, kNs + "TileInfo")).name = "Evil.Payload"; },
         "unknown class Evil.Payload: not one the game reads", RecordOf("Evil.Payload")},
        {"a primitive of another type",
         [](Graph& g) {
             uint32_t cls = FindClass(g, kNs + "LayerInfo");
             // Instances share their class's member types, so every layer's value is changed along
             // with the declared type. With only one of the two changed, the values and their
             // declaration would disagree in the written stream.
             for (uint32_t i = 0; i < g.Objects().size(); ++i)
                 if (g.At(i).kind == ObjectKind::Class && g.At(i).classIndex == cls) g.MutableObject(i).values[0] = Value::Int64(0);
             g.MutableClass(FindClass(g, kNs + "LayerInfo")).memberTypes[0] = MemberType::Primitive(PrimitiveType::Int64);
         },
         "LayerInfo.Layer holds Int64 0 where Int32 is expected", RecordOf(kNs + "LayerInfo")},
        {"a null where the record needs a value",
         [](Graph& g) {
             for (uint32_t i = 0; i < g.Objects().size(); ++i)
                 if (g.At(i).kind == ObjectKind::Class && g.ClassOf(g.At(i)).name == kKeyValue) g.MutableObject(i).values[1] = Value();
         },
         "ValueType holds null where a value is expected", RecordOf(kKeyValue)},
        {"an object of the wrong class in a typed array",
         [](Graph& g) {
             uint32_t layer = FindObject(g, kNs + "LayerInfo");
             // Follows the first layer's Tiles member to its array object, whose first element is
             // then replaced. The expected offset is still that of the layer, the record whose
             // member is being bound.
             uint32_t tiles = g.At(layer).values[1].Index();
             g.MutableObject(tiles).values[0] = Value::Object(FindObject(g, kNs + "GeneralMapData"));
         },
         "LayerInfo.Tiles holds an object of MapEditor.SavesSystem.GeneralMapData where an object of "
         "MapEditor.SavesSystem.TileInfo is expected",
         RecordOf(kNs + "LayerInfo")},
        {"the map inside one of its own arrays",
         [](Graph& g) {
             // The root now contains a layer whose tile array refers back to the root. Here the
             // error names the array, since that is the object holding the closing reference.
             uint32_t tiles = g.At(FindObject(g, kNs + "LayerInfo")).values[1].Index();
             g.MutableObject(tiles).values[0] = Value::Object(g.Root());
         },
         "refers to object 1 which contains it: plain records cannot hold a cycle",
         [](const Graph& g) {
             // the tile array that points back at the root
             return g.At(g.At(FindObject(g, kNs + "LayerInfo")).values[1].Index()).offset;
         }},
        {"a member the record needs is missing",
         [](Graph& g) {
             auto& info = g.MutableClass(FindClass(g, kNs + "GeneralMapData"));
             // Only the name changes and the value stays in place, which shows that members are
             // looked up by name and not by position.
             info.memberNames[1] = "Music";
         },
         "class MapEditor.SavesSystem.GeneralMapData has no member MusicId", RecordOf(kNs + "GeneralMapData")},
        {"a string where an array is expected",
         [](Graph& g) {
             uint32_t cls = FindClass(g, kNs + "TileInfo");
             // Positions is declared as a plain object first, so that a string may stand there.
             // The loop then points each tile's Positions at its own Asset string.
             g.MutableClass(cls).memberTypes[1] = MemberType::Object();
             for (uint32_t i = 0; i < g.Objects().size(); ++i)
                 if (g.At(i).kind == ObjectKind::Class && g.At(i).classIndex == cls)
                     g.MutableObject(i).values[1] = g.At(i).values[0];
         },
         "TileInfo.Positions holds a string where an array is expected", RecordOf(kNs + "TileInfo")},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.fault);
        Graph graph = BuildGraph(RichMap(), "Lib");
        f.spoil(graph);
        Graph read = ThroughBytes(graph);
        try {
            MakeBinder().Bind<MapSaveData>(read);
            // Reached only if binding did not throw. It records a failure, since the catch block
            // with the real checks would otherwise be skipped silently.
            ADD_FAILURE() << "bound";
        } catch (const Error& e) {
            EXPECT_NE(e.Message().find(f.message), std::string::npos) << e.what();
            EXPECT_EQ(e.Offset(), f.offset(read)) << e.what();
        }
    }
}

// A record type that can nest: what cycles and shared objects do to it.
struct Node {
    int32_t V = 0;
    std::vector<Node> Children;
};

// Asking for Children binds each element through this same function, so nesting follows the graph.
// A null Children becomes an empty vector, which is how a leaf ends the recursion.
Binder NodeBinder() {
    Binder b;
    b.Register<Node>("Node", [](const BindContext& c) {
        return Node{c.Get<int32_t>("V"), c.Get<std::optional<std::vector<Node>>>("Children").value_or(std::vector<Node>{})};
    });
    return b;
}

// Node records: the root 1 has children array 2; `items` are the array's references.
std::vector<uint8_t> NodeStream(std::initializer_list<int32_t> items, bool secondNode) {
    StreamBuilder s;
    s.Header().Library(9, "L");
    // Raw gives one type tag per member, then comes the extra type information in member order,
    // and last the library id. The values of V and Children follow on the next line.
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "Node", {"V", "Children"}).Raw({0, 4}).U8(8).Str("Node[]").I32(9).I32(9);
    s.I32(1).Ref(2);
    s.ClassArray(2, static_cast<int32_t>(items.size()), "Node", 9);
    for (int32_t id : items) s.Ref(id);
    // Reuses the class description of object 1, so only the values are written. Its Children is
    // array 2 again, which closes the loop when that array holds object 3.
    if (secondNode) s.ClassWithId(3, 1).I32(2).Ref(2);
    s.End();
    return s.bytes;
}

TEST(Binder, CyclesFailAtTheRecordThatClosesThem) {
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        uint32_t closing;  // index of the object whose reference closes the cycle
    };
    // In the first case array 2 refers to root 1, so the array at index 1 closes the cycle. In the
    // second the path is 1, 2, 3 and back to 2, so node 3 at index 2 does.
    for (const auto& [name, bytes, closing] : {Case{"an object inside its own array", NodeStream({1}, false), 1},
                                               Case{"two objects inside each other", NodeStream({3}, true), 2}}) {
        SCOPED_TRACE(name);
        Graph g = Reader().Read(bytes);  // the reader keeps cycles: the neutral graph can hold them
        try {
            NodeBinder().Bind<Node>(g);
            ADD_FAILURE() << "bound";
        } catch (const Error& e) {
            EXPECT_NE(e.Message().find("plain records cannot hold a cycle"), std::string::npos) << e.what();
            EXPECT_EQ(e.Offset(), g.At(closing).offset) << e.what();
        }
    }
}

// Node k holds node k-1 twice: once bound, 2^k copies of the leaf.
Graph Doubling(int depth) {
    Graph g;
    uint32_t lib = g.AddLibrary("L");
    ClassInfo info{"Node", lib, {"V", "Children"},
                   {MemberType::Primitive(PrimitiveType::Int32), MemberType::Class("Node[]", lib)}};
    uint32_t cls = g.AddClass(info);
    uint32_t previous = g.AddClassObject(cls, {Value::Int32(0), Value()});
    // Each round adds one array and one node, while the number of copies needed to bind them
    // doubles.
    for (int k = 1; k <= depth; ++k) {
        ArrayInfo array;
        array.element = MemberType::Class("Node", lib);
        array.lengths = {2};
        uint32_t children = g.AddArray(array, {Value::Object(previous), Value::Object(previous)});
        previous = g.AddClassObject(cls, {Value::Int32(k), Value::Object(children)});
    }
    g.SetRoot(previous);
    return ThroughBytes(g);
}

TEST(Binder, SharedObjectsThatWouldExpandPastTheCapFail) {
    Binder b = NodeBinder();
    // Shared objects are copied for each reference, so a small stream can grow exponentially. The
    // cap has to stop binding during the expansion and not after it.
    b.SetMaxObjects(10000);
    Graph deep = Doubling(20);  // 62 records, 3 * 2^20 objects once copied
    try {
        b.Bind<Node>(deep);
        ADD_FAILURE() << "bound";
    } catch (const Error& e) {
        EXPECT_NE(e.Message().find("shared objects expand to more than 10000 objects"), std::string::npos) << e.what();
    }

    // Depth 3 expands to 15 nodes and 7 arrays, well below the cap. The same binder is used after
    // its failure, so the count must start afresh with each Bind.
    Node small = b.Bind<Node>(Doubling(3));
    ASSERT_EQ(small.Children.size(), 2u);
    EXPECT_EQ(small.Children[1].Children[0].Children[1].V, 0);
    EXPECT_EQ(small.Children[1].V, 2);
}

// The root's Children is null, so nothing leads to object 5. It must be refused all the same,
// which means that checking only the classes met while binding is not enough.
TEST(Binder, AnUnknownClassFailsEvenWhereNoReferenceReachesIt) {
    StreamBuilder s;
    s.Header().Library(2, "L");
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "Node", {"V", "Children"}).Raw({0, 2}).U8(8).I32(2).I32(1).Null();
    // Taken just before the record is added, so it is the offset at which that record starts.
    size_t stray = s.Size();
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 5, "Stray", {}).I32(2);
    s.End();
    try {
        NodeBinder().Bind<Node>(Reader().Read(s.bytes));
        ADD_FAILURE() << "bound";
    } catch (const Error& e) {
        EXPECT_NE(e.Message().find("unknown class Stray"), std::string::npos);
        EXPECT_EQ(e.Offset(), stray);
    }
}

}  // namespace
