// Round trips through an independent peer: Mono's binary formatter (tests/fixtures/nrbf/NrbfPeer.cs,
// compiled at build time when mcs and mono are found). The peer writes, we read and write back; we
// write, the peer reads and writes again; both must give the same bytes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sys/wait.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>

#include "LevelRecords.h"
#include "engine/nrbf/Binder.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;
using namespace level_test;

// The strict comparisons below depend on this text: it goes into the streams we build as the
// library name, and it is also part of the recorded name of the generic list in the cache test.
// One changed character makes our bytes differ from the peer's and leaves that list without its
// registered binding.
const std::string kPeerLibrary = "NrbfPeer, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Fixture around a command-line program: data passes both ways through files in the scratch
// folder, and the static helpers wrap one run each. The tests then compare byte vectors or graphs,
// so no state is kept between them beyond the folder.
class Peer : public ::testing::Test {
protected:
    // A skip raised in SetUp also keeps the test body from running. That matters because Run
    // compiles to an empty function without NRBF_PEER_EXE, and the bodies would otherwise go on
    // with files nobody wrote.
    void SetUp() override {
#ifndef NRBF_PEER_EXE
        GTEST_SKIP() << "mcs or mono not found: no format peer";
#endif
    }

    // ctest runs the cases as parallel processes: each gets its own scratch folder.
    static const std::string& Scratch() {
        // The lambda runs once per process, on first use, and later calls return the same path.
        // The process id keeps parallel cases from overwriting each other's peer-in.nrbf and
        // peer-out.nrbf.
        static const std::string dir = [] {
            std::string d = testing::TempDir() + "/nrbf-peer-" + std::to_string(::getpid());
            std::filesystem::create_directories(d);
            return d;
        }();
        return dir;
    }

    // A file that can't be opened gives an empty vector, not an error, because the stream iterator
    // is at its end from the start. Binary mode keeps the bytes unchanged.
    static std::vector<uint8_t> Slurp(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    // ASSERT_TRUE needs a void function and returns from Run alone. After a failed run the caller
    // still goes on to read the output file, so one failure here may be followed by others in the
    // test.
    static void Run(const std::string& args) {
#ifdef NRBF_PEER_EXE
        std::string err = Scratch() + "/peer.err";
        // The command goes through the shell, which splits args at spaces: "write-map <path>"
        // arrives as two arguments. Error output is redirected to a file so that the assertion can
        // show it.
        int status = std::system((std::string(NRBF_MONO) + " " + NRBF_PEER_EXE + " " + args + " 2>" + err).c_str());
        std::vector<uint8_t> message = Slurp(err);
        // system gives a wait status, not an exit code, so WIFEXITED has to hold before
        // WEXITSTATUS means anything. A peer killed by a signal fails at the first half.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "peer " << args << ": " << std::string(message.begin(), message.end());
#endif
    }

    // The word picks both the command and the file: "map" runs write-map and reads back
    // peer-map.nrbf, so different kinds don't share an output file.
    static std::vector<uint8_t> PeerWrite(const std::string& what) {
        std::string out = Scratch() + "/peer-" + what + ".nrbf";
        Run("write-" + what + " " + out);
        return Slurp(out);
    }

    static std::vector<uint8_t> PeerReserialize(const std::vector<uint8_t>& bytes) {
        std::string in = Scratch() + "/peer-in.nrbf", out = Scratch() + "/peer-out.nrbf";
        // The stream is a temporary, destroyed at the end of this statement. That flushes and
        // closes the file before the peer is started on the next line; a named stream would need
        // an explicit close.
        std::ofstream(in, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        Run("reserialize " + in + " " + out);
        return Slurp(out);
    }

    // Splits a file into its messages: Read reports where a message ended, and that offset is the
    // start of the next. The loop ends when the offset reaches the size, so stray bytes after the
    // last message would be read as another one. Empty input gives no graphs.
    static std::vector<Graph> ReadAll(const std::vector<uint8_t>& bytes, const Reader& reader = Reader()) {
        std::vector<Graph> graphs;
        for (size_t at = 0; at < bytes.size();) graphs.push_back(reader.Read(bytes, at, &at));
        return graphs;
    }

    // Inverse of ReadAll: the messages are appended in order with nothing between them, so that
    // the result can be compared with the whole file.
    static std::vector<uint8_t> WriteAll(const std::vector<Graph>& graphs) {
        std::vector<uint8_t> out;
        for (const auto& g : graphs) Writer().Append(g, out);
        return out;
    }
};

// What NrbfPeer's write-map holds.
MapSaveData PeerMap() {
    // The second option has no value at all, which is different from an empty string. The whole
    // map is compared with the peer's both as records and as bytes, so a change here needs the
    // same change in what the peer writes.
    std::vector<OptionInfo> options{{"Slow", "snail"}, {"Fast", std::nullopt}};
    KeyValue speed{"Speed", 3, "Fast", options};
    KeyValue hidden{"Hidden", 0, std::nullopt, std::nullopt};
    MapSaveData map;
    // "Rock" has an empty position list and layer 3 an empty tile list. Both must stay empty lists
    // and not turn into nulls, unlike the settings of "guid-b" below, which are absent.
    map.Layers = std::vector<LayerInfo>{
        {0, std::vector<TileInfo>{{"Grass", std::vector<Vector3Int>{{1, 2, 0}, {2, 2, 0}}}, {"Rock", std::vector<Vector3Int>{}}}},
        {3, std::vector<TileInfo>{}}};
    // Two prefabs share a guid and the same speed setting, so equal texts and equal records occur
    // more than once in the map.
    map.Prefabs = std::vector<PrefabInfo>{{"guid-a", Vector3{1.5f, -2, 0}, std::vector<KeyValue>{speed, hidden}},
                                          {"guid-a", Vector3{4, 0.25f, 0}, std::vector<KeyValue>{speed}},
                                          {"guid-b", Vector3{0, 0, 0}, std::nullopt}};
    map.GeneralData = GeneralMapData{2, "Forest"};
    return map;
}

// Looks a value up through the object's class, since objects store values by position only. For an
// unknown name the expectation reports it, then the negative index becomes a huge size_t and at()
// throws instead of reading out of range. The reference points into the object, so the graph must
// outlive it.
const Value& Member(const Graph& g, const Object& o, const std::string& name) {
    int i = g.ClassOf(o).MemberIndex(name);
    EXPECT_GE(i, 0) << name;
    return o.values.at(static_cast<size_t>(i));
}

TEST_F(Peer, ItsStreamsReadAndWriteBackByteForByte) {
    for (std::string what : {"map", "save", "cache", "types"}) {
        SCOPED_TRACE(what);
        std::vector<uint8_t> bytes = PeerWrite(what);
        // Without this check an empty file would pass: ReadAll would give no graphs, WriteAll no
        // bytes, and the two empty vectors would be equal.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(WriteAll(ReadAll(bytes)), bytes);
    }
}

TEST_F(Peer, ItsLevelBindsToTheRecords) {
    EXPECT_EQ(MakeBinder().Bind<MapSaveData>(Reader().Read(PeerWrite("map"))), PeerMap());
}

TEST_F(Peer, OurLevelIsWhatItWritesAndItReadsOurs) {
    // BuildGraph turns the records into a graph without looking at the peer's stream, so equality
    // on the next line tests record order, ids and type information as well as the values.
    std::vector<uint8_t> ours = Writer().Write(BuildGraph(PeerMap(), kPeerLibrary));
    EXPECT_EQ(ours, PeerWrite("map"));
    // The peer has to load our bytes into its own objects and save them again; the same bytes
    // coming back show that nothing was dropped or reordered on its side.
    EXPECT_EQ(PeerReserialize(ours), ours);
}

// The save file's two messages, built as the game's save would build them.
std::vector<Graph> SaveGraphs() {
    Graph values;
    uint32_t lib = values.AddLibrary(kPeerLibrary);
    // The member's declared type carries the "[]" suffix, while the array built below names its
    // element type without it.
    uint32_t root = values.AddClass({"Core.Persistent.SaveDataGenericValues", lib, {"IntValues"},
                                     {MemberType::Class("Core.Persistent.GenericSaveValueInt[]", lib)}});
    uint32_t pair = values.AddClass({"Core.Persistent.GenericSaveValueInt", lib, {"Name", "Value"},
                                     {MemberType::String(), MemberType::Primitive(PrimitiveType::Int32)}});
    // The graph is built from the leaves up, because a parent needs the indexes its children got:
    // strings, then pairs, then the array, then the root object.
    std::vector<Value> items;
    for (auto [name, v] : {std::pair{"IntValue_Game_UnlockedLevelIndex", 4}, std::pair{"IntValue_Game_CurrentLevelIndex", 2}})
        items.push_back(Value::Object(values.AddClassObject(pair, {Value::Object(values.AddString(name)), Value::Int32(v)})));
    ArrayInfo array;
    array.element = MemberType::Class("Core.Persistent.GenericSaveValueInt", lib);
    array.lengths = {2};
    uint32_t intValues = values.AddArray(array, items);
    values.SetRoot(values.AddClassObject(root, {Value::Object(intValues)}));

    Graph scores;
    // Library and class indexes belong to one graph, so the library is added again and lib
    // overwritten; the index from the first graph must not be used here.
    lib = scores.AddLibrary(kPeerLibrary);
    uint32_t container = scores.AddClass({"Core.Persistent.HighScoreEntriesContainer", lib, {"Entries"},
                                          {MemberType::Class("Core.HighScoreEntry[]", lib)}});
    uint32_t entry = scores.AddClass({"Core.HighScoreEntry", lib, {"LevelIndex", "Score"},
                                      {MemberType::Primitive(PrimitiveType::Int32), MemberType::Primitive(PrimitiveType::Int32)}});
    items.clear();
    // The extra true is passed for these entries and not for the pairs of the first message: the
    // test below finds them in the peer's stream as value records, stored in place in the array.
    for (auto [level, score] : {std::pair{0, 120}, std::pair{3, 80}})
        items.push_back(Value::Object(scores.AddClassObject(entry, {Value::Int32(level), Value::Int32(score)}, true)));
    // The array description is reused: only the element type changes, and the length of 2 still
    // fits because this list has two entries as well.
    array.element = MemberType::Class("Core.HighScoreEntry", lib);
    uint32_t entries = scores.AddArray(array, items);
    scores.SetRoot(scores.AddClassObject(container, {Value::Object(entries)}));
    return {std::move(values), std::move(scores)};
}

TEST_F(Peer, SaveFileOfTwoMessagesBothWays) {
    std::vector<uint8_t> theirs = PeerWrite("save");
    std::vector<Graph> read = ReadAll(theirs);
    // Fatal, because read[1] is used right after it.
    ASSERT_EQ(read.size(), 2u);
    const Graph& scores = read[1];
    // Follows the indexes from the root object through its Entries member to the array, whose
    // values in turn hold the indexes of the entries.
    const Object& entries = scores.At(Member(scores, scores.At(scores.Root()), "Entries").Index());
    const Object& second = scores.At(entries.values[1].Index());
    EXPECT_TRUE(second.inlineValue);
    EXPECT_EQ(second.id, -5);  // value records in the array count on from -4
    EXPECT_EQ(Member(scores, second, "Score"), Value::Int32(80));

    std::vector<uint8_t> ours = WriteAll(SaveGraphs());
    EXPECT_EQ(ours, theirs);
    EXPECT_EQ(PeerReserialize(ours), ours);
}

struct Asset {
    std::optional<std::string> Id;  // slots past the list's count are empty records
    int32_t Type = 0;
    std::optional<std::vector<uint8_t>> Bytes;
    int64_t FileTimestamp = 0, ValidTo = 0;
    std::optional<std::string> TargetUrl;
};

TEST_F(Peer, ContentCacheBindsThroughTheAllowList) {
    // The cache is the platform's generic list of value records: registered by its recorded name.
    Binder b;
    // The lookup key is the full recorded name, with the element type and its library inside the
    // double brackets, not just the name before them.
    b.Register<std::vector<Asset>>(
        "System.Collections.Generic.List`1[[wrenly.Content.ContentAsset, " + kPeerLibrary + "]]", [](const BindContext& c) {
            auto items = c.Get<std::vector<Asset>>("_items");
            // The list's backing array may be longer than the list: with two items and room for
            // four, _items has four records and _size is 2. Cutting to _size drops the unused
            // slots.
            items.resize(static_cast<size_t>(c.Get<int32_t>("_size")));
            return items;
        });
    // The braces fill Asset by position, so these reads must stay in the order in which its fields
    // are declared.
    b.Register<Asset>("wrenly.Content.ContentAsset", [](const BindContext& c) {
        return Asset{c.Get<std::optional<std::string>>("Id"), c.Get<int32_t>("Type"), c.Get<std::optional<std::vector<uint8_t>>>("Bytes"),
                     c.Get<int64_t>("FileTimestamp"), c.Get<int64_t>("ValidTo"), c.Get<std::optional<std::string>>("TargetUrl")};
    });
    // An enum is recorded as an object with the single member value__. This binding unwraps it, so
    // that an enum member can be fetched as a plain int32_t.
    b.Register<int32_t>("wrenly.Config.ContentType", [](const BindContext& c) { return c.Get<int32_t>("value__"); });

    auto assets = b.Bind<std::vector<Asset>>(Reader().Read(PeerWrite("cache")));
    ASSERT_EQ(assets.size(), 2u);
    EXPECT_EQ(assets[0].Id, "banner");
    EXPECT_EQ(assets[0].Type, 1);
    EXPECT_EQ(assets[0].Bytes, (std::vector<uint8_t>{0x89, 0x50, 0x4e, 0x47, 0}));
    EXPECT_EQ(assets[0].FileTimestamp, 1700000000);
    EXPECT_EQ(assets[1].Type, 3);
    EXPECT_FALSE(assets[1].Bytes);
    EXPECT_FALSE(assets[1].TargetUrl);
    EXPECT_EQ(assets[1].ValidTo, 1800000000);
}

TEST_F(Peer, EveryKindOfValueItWritesReadsAsWritten) {
    Graph g = Reader().Read(PeerWrite("types"));
    const Object& root = g.At(g.Root());
    // member returns a copy, while object names a reference as its return type; without that, auto
    // would copy the whole object with its values.
    auto member = [&](const char* name) { return Member(g, root, name); };
    auto object = [&](const char* name) -> const Object& { return g.At(member(name).Index()); };
    auto text = [&](const Value& v) { return g.At(v.Index()).text; };

    // Each check is a callable of its own, so a fatal assertion inside one leaves just that lambda
    // and the remaining members are still checked.
    struct Check {
        const char* member;
        std::function<void()> check;
    };
    std::vector<Check> checks = {
        {"Bo", [&] { EXPECT_EQ(member("Bo"), Value::Boolean(true)); }},
        {"By", [&] { EXPECT_EQ(member("By"), Value::Byte(255)); }},
        {"SB", [&] { EXPECT_EQ(member("SB"), Value::SByte(-128)); }},
        {"I16", [&] { EXPECT_EQ(member("I16"), Value::Int16(-32768)); }},
        {"U16", [&] { EXPECT_EQ(member("U16"), Value::UInt16(65535)); }},
        {"I32", [&] { EXPECT_EQ(member("I32"), Value::Int32(INT32_MIN)); }},
        {"U32", [&] { EXPECT_EQ(member("U32"), Value::UInt32(UINT32_MAX)); }},
        {"I64", [&] { EXPECT_EQ(member("I64"), Value::Int64(INT64_MIN)); }},
        {"U64", [&] { EXPECT_EQ(member("U64"), Value::UInt64(UINT64_MAX)); }},
        {"Si", [&] { EXPECT_TRUE(std::signbit(member("Si").AsSingle()) && member("Si").AsSingle() == 0); }},
        {"Do", [&] { EXPECT_TRUE(std::isnan(member("Do").AsDouble())); }},
        {"Ch", [&] { EXPECT_EQ(member("Ch"), Value::Char(U'\u20AC')); }},
        {"De", [&] { EXPECT_EQ(member("De").AsDecimal().ToString(), "-0.00100"); }},
        {"TS", [&] { EXPECT_EQ(member("TS").AsTimeSpan().ticks, -1); }},
        {"DtUtc", [&] {
             // Ticks are 100-nanosecond steps since the start of year 1, and this count is
             // 2020-01-01. Kind 1 is UTC and 2 is local time; it is kept apart from the ticks.
             EXPECT_EQ(member("DtUtc").AsDateTime().Ticks(), 637134336000000000);
             EXPECT_EQ(member("DtUtc").AsDateTime().Kind(), 1);
         }},
        {"DtLocal", [&] { EXPECT_EQ(member("DtLocal").AsDateTime().Kind(), 2); }},
        {"DtNone", [&] { EXPECT_EQ(member("DtNone").AsDateTime(), (DateTime{1})); }},
        {"Text", [&] {
             EXPECT_EQ(text(member("Text")), "Grüße");
             // Equal indexes, not just equal texts: the two members must lead to one string object
             // in the graph, or the repeat would be written back as a second string.
             EXPECT_EQ(member("SameText").Index(), member("Text").Index());
             EXPECT_TRUE(member("NoText").IsNull());
         }},
        {"Boxed", [&] {
             const Object& boxed = object("Boxed");
             ASSERT_EQ(boxed.values.size(), 10u);
             EXPECT_EQ(boxed.values[0], Value::Int32(1));
             EXPECT_EQ(boxed.values[1], Value::Int64(2));
             EXPECT_EQ(boxed.values[2], Value::Double(3.5));
             EXPECT_EQ(boxed.values[3], Value::Char(U'x'));
             EXPECT_EQ(boxed.values[4].AsDecimal().ToString(), "1.5");
             // Ten million ticks of 100 nanoseconds make one second.
             EXPECT_EQ(boxed.values[7].AsTimeSpan().ticks, 10000000);
             EXPECT_EQ(text(boxed.values[8]), "boxed");
             EXPECT_TRUE(boxed.values[9].IsNull());
         }},
        {"Chars", [&] { EXPECT_EQ(g.Item(object("Chars"), 2), Value::Char(U'\u20AC')); }},
        {"Decimals", [&] { EXPECT_EQ(g.Item(object("Decimals"), 0).AsDecimal().ToString(), "79228162514264337593543950335"); }},
        {"Grid", [&] {
             EXPECT_EQ(g.ArrayOf(object("Grid")).lengths, (std::vector<int32_t>{2, 3}));
             // Items are numbered row by row: with lengths 2 and 3, item 3 is row 1, column 0, and
             // holds 4.
             EXPECT_EQ(g.Item(object("Grid"), 3), Value::Int32(4));
         }},
        {"Names", [&] {
             const Object& names = object("Names");
             EXPECT_EQ(g.ArrayOf(names).kind, ArrayKind::Rectangular);
             EXPECT_EQ(text(names.values[3]), "d");
             EXPECT_TRUE(names.values[1].IsNull());
         }},
        {"Jagged", [&] {
             const Object& jagged = object("Jagged");
             EXPECT_EQ(g.ArrayOf(jagged).kind, ArrayKind::Jagged);
             EXPECT_EQ(g.Item(g.At(jagged.values[0].Index()), 0), Value::Int32(1));
             EXPECT_TRUE(jagged.values[1].IsNull());
         }},
        {"Runs", [&] {
             const Object& runs = object("Runs");
             // A record can stand for a whole run of nulls, yet values has one slot per item. Were
             // a run kept as one slot, the size would be below 600 and the positions checked next
             // would shift.
             ASSERT_EQ(runs.values.size(), 600u);
             EXPECT_EQ(runs.values[259], Value::Int32(3));
             EXPECT_TRUE(runs.values[599].IsNull());
         }},
        {"Offset", [&] { EXPECT_EQ(g.ArrayOf(object("Offset")).lowerBounds, (std::vector<int32_t>{5})); }},
        {"Inline", [&] {
             // Objects stored in place are marked and have negative ids; the boxed enum below is
             // the contrasting case, an object that isn't in place.
             EXPECT_TRUE(object("Inline").inlineValue);
             EXPECT_LT(object("Inline").id, 0);
         }},
        {"Self", [&] { EXPECT_EQ(member("Self").Index(), g.Root()); }},
        {"Enum", [&] { EXPECT_EQ(Member(g, object("Enum"), "value__"), Value::Int32(2)); }},
        {"BoxedEnum", [&] { EXPECT_FALSE(object("BoxedEnum").inlineValue); }},
        {"Maybe", [&] {
             // A nullable has no wrapper in the graph: it is either the bare Int32 or a null.
             EXPECT_EQ(member("Maybe"), Value::Int32(5));
             EXPECT_TRUE(member("Nothing").IsNull());
         }},
        {"Map", [&] { EXPECT_TRUE(g.ClassOf(object("Map")).IsSystem()); }},
    };
    for (const auto& c : checks) {
        SCOPED_TRACE(c.member);
        c.check();
    }
}

TEST_F(Peer, RecordsWithoutMemberTypesReadWithDeclaredLayouts) {
    Reader reader;
    // Only the primitive members are declared. S and Next are left out because they are stored as
    // records, which say themselves what they are.
    reader.DeclareUntyped("Peer.Node", {{"I", PrimitiveType::Int32}, {"D", PrimitiveType::Double}});
    std::vector<uint8_t> theirs = PeerWrite("untyped");
    EXPECT_THROW(Reader().Read(theirs), Error);  // undeclared, the bare members cannot be told apart

    auto check = [](const Graph& g) {
        const Object& nodes = g.At(g.Root());
        const Object& first = g.At(nodes.values[0].Index());
        EXPECT_EQ(Member(g, first, "I"), Value::Int32(7));
        EXPECT_EQ(g.At(Member(g, first, "S").Index()).text, "s");
        // The first node's Next leads back to the node itself, so the reader has to resolve a
        // reference to an object it is still reading.
        EXPECT_EQ(Member(g, first, "Next").Index(), nodes.values[0].Index());
        EXPECT_EQ(Member(g, first, "D"), Value::Double(2.5));
        EXPECT_EQ(Member(g, g.At(nodes.values[1].Index()), "I"), Value::Int32(-1));
    };
    Graph read = reader.Read(theirs);
    // The same check runs twice. The second time a plain Reader with no declarations is enough,
    // because the stream then carries member types.
    check(read);
    // Written back with member types, the peer still takes it, and its own writing of it reads the same.
    check(Reader().Read(PeerReserialize(Writer().Write(read))));
}

}  // namespace
