// The writer's record forms and order, each against a hand-made stream; its refusals; and round
// trips of every kind of value through writer and reader.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "GraphCompare.h"
#include "StreamBuilder.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::StreamBuilder;

// Pins the writer's output byte by byte and checks the reader against the same bytes. Cases()
// pairs a graph builder with the records expected for it; one test then requires the writer to
// produce that stream and the reader to turn the stream back into the graph. A second table feeds
// the writer contradictory graphs and looks for a fault message and an unchanged output buffer.
// Everything() supplies one dense graph for the round-trip and back-to-back tests, where no stream
// is made by hand.
const MemberType kObject = MemberType::Object();
const MemberType kInt32 = MemberType::Primitive(PrimitiveType::Int32);

// Sets the element type and one length and leaves the kind and lower bounds at their defaults, so
// a caller wanting a jagged or offset array sets those afterwards. Nothing here ties the length to
// the values later given to AddArray, so the caller must keep the two in step.
ArrayInfo Single(MemberType element, int32_t length) {
    ArrayInfo a;
    a.element = std::move(element);
    a.lengths = {length};
    return a;
}

// Names and types are parallel lists: entry i of one describes the same member as entry i of the
// other. The library is an index from AddLibrary, or kNoLibrary for a class that belongs to none.
ClassInfo Class(std::string name, uint32_t library, std::vector<std::string> names, std::vector<MemberType> types) {
    return ClassInfo{std::move(name), library, std::move(names), std::move(types)};
}

// Both sides are functions, so each run starts from a fresh graph and stream. The rule text labels
// a failure in the trace.
struct Case {
    const char* rule;
    std::function<Graph()> graph;
    std::function<void(StreamBuilder&)> expected;  // the records between header and MessageEnd
};

// Ids in the expected streams come from one counter shared by objects and libraries. The root
// takes 1, an object takes the next number when it is first referred to or written in place, and a
// library takes one when a record first needs it. In the first case x and y become 2 and 3 while R
// is written, so library L, needed only once C is written, becomes 4. The indexes returned by
// Graph are a separate numbering.
std::vector<Case> Cases() {
    return {
        {"later objects of a class as ClassWithId, a shared object once, referred objects breadth first",
         [] {
             Graph g;
             uint32_t lib = g.AddLibrary("L");
             uint32_t c = g.AddClass(Class("C", lib, {"v"}, {kInt32}));
             uint32_t x = g.AddClassObject(c, {Value::Int32(1)});
             uint32_t y = g.AddClassObject(c, {Value::Int32(2)});
             // R has no library, so its record takes the System form and carries no library id.
             // Two of its members hold x, which must give two references but a single record.
             uint32_t r = g.AddClass(Class("R", MemberType::kNoLibrary, {"A", "B", "C"}, {kObject, kObject, kObject}));
             g.SetRoot(g.AddClassObject(r, {Value::Object(x), Value::Object(x), Value::Object(y)}));
             return g;
         },
         [](StreamBuilder& s) {
             s.ClassHead(RecordType::SystemClassWithMembersAndTypes, 1, "R", {"A", "B", "C"}).Raw({2, 2, 2});
             s.Ref(2).Ref(2).Ref(3);
             s.Library(4, "L");
             // The raw bytes give the type of v: 0 for primitive, then 8 for Int32. The 4 after
             // them is the id of library L, and the final 1 is the value.
             s.ClassHead(RecordType::ClassWithMembersAndTypes, 2, "C", {"v"}).Raw({0, 8}).I32(4).I32(1);
             // Object 3 borrows the class layout written with object 2, so only the two ids and
             // its value 2 are needed.
             s.ClassWithId(3, 2).I32(2);
         }},
        {"a string in place where first met, then by reference; an equal text in another object again",
         [] {
             Graph g;
             uint32_t a = g.AddString("a");
             // The same text added again is a separate object, so it gets id 3 instead of a
             // reference to id 2.
             uint32_t other = g.AddString("a");
             g.SetRoot(g.AddArray(Single(MemberType::String(), 4), {Value::Object(a), Value::Object(a), Value::Object(other), Value()}));
             return g;
         },
         [](StreamBuilder& s) {
             s.Record(RecordType::ArraySingleString).I32(1).I32(4).String(2, "a").Ref(2).String(3, "a").Null();
         }},
        {"null runs of one, two, 255 and 256 in a one-dimensional array",
         [] {
             Graph g;
             std::vector<Value> items{Value(), Value::Int32(7), Value(), Value(), Value::Int32(7)};
             // Growing the vector appends default values, which are nulls. The sevens keep
             // neighbouring runs from merging.
             items.resize(items.size() + 255);
             items.push_back(Value::Int32(7));
             items.resize(items.size() + 256);
             g.SetRoot(g.AddArray(Single(kObject, static_cast<int32_t>(items.size())), items));
             return g;
         },
         [](StreamBuilder& s) {
             // The length counts elements, not records: 517 elements are covered by the seven
             // records below.
             s.Record(RecordType::ArraySingleObject).I32(1).I32(1 + 1 + 2 + 1 + 255 + 1 + 256);
             // An Object array does not fix the type of its elements, so each integer carries its
             // own type byte, 8.
             auto seven = [&] { s.Record(RecordType::MemberPrimitiveTyped).U8(8).I32(7); };
             s.Null();
             seven();
             s.Record(RecordType::ObjectNullMultiple256).U8(2);
             seven();
             s.Record(RecordType::ObjectNullMultiple256).U8(255);
             seven();
             // A count of 256 no longer fits in one byte, so this run needs the form with a 32-bit
             // count.
             s.Record(RecordType::ObjectNullMultiple).I32(256);
         }},
        {"each null alone in a rectangular array",
         [] {
             Graph g;
             ArrayInfo a;
             a.kind = ArrayKind::Rectangular;
             // Two rows of one column put two nulls side by side, a run that a one-dimensional
             // array would fold into one record.
             a.lengths = {2, 1};
             a.element = MemberType::String();
             g.SetRoot(g.AddArray(a, {Value(), Value()}));
             return g;
         },
         [](StreamBuilder& s) { s.Record(RecordType::BinaryArray).I32(1).U8(2).I32(2).I32(2).I32(1).U8(1).Null().Null(); }},
        {"value objects in place with negative ids from the same count",
         [] {
             Graph g;
             uint32_t lib = g.AddLibrary("L");
             uint32_t v = g.AddClass(Class("V", lib, {"value__"}, {kInt32}));
             uint32_t h = g.AddClass(Class("H", lib, {"a", "b", "s"},
                                           {MemberType::Class("V", lib), MemberType::Class("V", lib), MemberType::String()}));
             // The last argument marks a value object, which is written inside its holder and not
             // referred to by id.
             uint32_t a = g.AddClassObject(v, {Value::Int32(1)}, true);
             uint32_t b = g.AddClassObject(v, {Value::Int32(2)}, true);
             g.SetRoot(g.AddClassObject(h, {Value::Object(a), Value::Object(b), Value::Object(g.AddString("t"))}));
             return g;
         },
         [](StreamBuilder& s) {
             s.Library(2, "L");
             s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "H", {"a", "b", "s"}).Raw({4, 4, 1});
             // Each member of class type adds its class name and library id. The last 2 is the
             // library of H itself.
             s.Str("V").I32(2).Str("V").I32(2).I32(2);
             // An object in place takes the next number with its sign flipped. H has 1 and the
             // library 2, so the values get -3 and -4, and the string after them gets 5.
             s.ClassHead(RecordType::ClassWithMembersAndTypes, -3, "V", {"value__"}).Raw({0, 8}).I32(2).I32(1);
             s.ClassWithId(-4, -3).I32(2);
             s.String(5, "t");
         }},
        {"libraries just before the first record naming them: the class's own, then its members'",
         [] {
             Graph g;
             uint32_t own = g.AddLibrary("Own");
             uint32_t other = g.AddLibrary("Other");
             uint32_t third = g.AddLibrary("Third");
             uint32_t a = g.AddClass(Class("A", own, {"b", "e"}, {MemberType::Class("B", other), kObject}));
             uint32_t elements = g.AddArray(Single(MemberType::Class("E", third), 0));
             g.SetRoot(g.AddClassObject(a, {Value(), Value::Object(elements)}));
             return g;
         },
         [](StreamBuilder& s) {
             s.Library(2, "Own").Library(3, "Other");
             // Library 3 has to be announced although member b is null, because the declared type
             // of b names it.
             s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "A", {"b", "e"}).Raw({4, 2}).Str("B").I32(3).I32(2);
             // Writing this reference gives the array id 4 before its library is reached. That is
             // why the library gets the higher id 5 although its record comes first.
             s.Null().Ref(4);
             s.Library(5, "Third");
             s.ClassArray(4, 0, "E", 5);
         }},
        {"primitive arrays as ArraySinglePrimitive, others as BinaryArray with their shape",
         [] {
             Graph g;
             // Two little-endian Int32 items, 1 and 2.
             std::vector<uint8_t> raw{1, 0, 0, 0, 2, 0, 0, 0};
             uint32_t p = g.AddPrimitiveArray(PrimitiveType::Int32, raw);
             ArrayInfo r;
             r.kind = ArrayKind::RectangularOffset;
             r.lengths = {1, 2};
             r.lowerBounds = {5, -1};
             r.element = MemberType::Primitive(PrimitiveType::Int32);
             uint32_t rect = g.AddArray(r);
             g.MutableObject(rect).raw = raw;
             ArrayInfo j = Single(MemberType::PrimitiveArray(PrimitiveType::Int32), 1);
             j.kind = ArrayKind::Jagged;
             uint32_t jagged = g.AddArray(j, {Value::Object(p)});
             ArrayInfo chars = Single(MemberType::Primitive(PrimitiveType::Char), 1);
             // An item given as a Value and not as raw bytes still leads to the primitive array
             // form, with the character stored as its UTF-8 bytes C3 A9.
             uint32_t c = g.AddArray(chars, {Value::Char(U'\u00E9')});
             g.SetRoot(g.AddArray(Single(kObject, 4), {Value::Object(p), Value::Object(rect), Value::Object(jagged), Value::Object(c)}));
             return g;
         },
         [](StreamBuilder& s) {
             s.Record(RecordType::ArraySingleObject).I32(1).I32(4).Ref(2).Ref(3).Ref(4).Ref(5);
             s.Record(RecordType::ArraySinglePrimitive).I32(2).I32(2).U8(8).I32(1).I32(2);
             // After the shape byte 5 come the rank 2, the lengths 1 and 2, and the lower bounds 5
             // and -1. The bytes 0 and 8 then declare primitive Int32 items, which follow without
             // record headers.
             s.Record(RecordType::BinaryArray).I32(3).U8(5).I32(2).I32(1).I32(2).I32(5).I32(-1).U8(0).U8(8).I32(1).I32(2);
             s.Record(RecordType::BinaryArray).I32(4).U8(1).I32(1).I32(1).U8(7).U8(8).Ref(2);
             s.Record(RecordType::ArraySinglePrimitive).I32(5).I32(1).U8(3).Raw({0xC3, 0xA9});
         }},
    };
}

TEST(Writer, RecordFormsAndOrder) {
    for (const auto& c : Cases()) {
        SCOPED_TRACE(c.rule);
        StreamBuilder expected;
        expected.Header(1);
        c.expected(expected);
        expected.End();
        Graph graph = c.graph();
        EXPECT_EQ(Writer().Write(graph), expected.bytes);
        // The reader gets the hand-made stream, not the writer's output, so a mistake shared by
        // both cannot cancel itself out.
        EXPECT_EQ(nrbf_test::CompareGraphs(graph, Reader().Read(expected.bytes)), "");
    }
}

// The message is only a fragment that the error text must contain, so the wording around it may
// change.
struct Refusal {
    const char* fault;
    std::function<Graph()> graph;
    const char* message;
};

TEST(Writer, RefusesGraphsThatContradictThemselves) {
    // Builds an object of class H with a single member m. The string, the array and the object are
    // added in that order and get the indexes 0, 1 and 2 that the messages quote. An object value
    // passed in is only a selector: index 0 picks the string, another index the array.
    auto holder = [](MemberType type, Value value) {
        Graph g;
        uint32_t s = g.AddString("s");
        uint32_t a = g.AddArray(Single(kObject, 0));
        if (value.IsObject()) value = Value::Object(value.Index() == 0 ? s : a);
        g.SetRoot(g.AddClassObject(g.AddClass(Class("H", MemberType::kNoLibrary, {"m"}, {type})), {value}));
        return g;
    };
    std::vector<Refusal> refusals = {
        {"no root", [] { return Graph(); }, "the graph has no root"},
        {"a primitive member of another type", [&] { return holder(kInt32, Value::Int64(1)); }, "member m of object #2 (H) is typed Int32 but holds Int64 1"},
        {"a primitive member that is null", [&] { return holder(kInt32, Value()); }, "is typed Int32 but holds null"},
        {"a String member holding an array", [&] { return holder(MemberType::String(), Value::Object(1)); }, "is typed String but holds array #1"},
        {"a primitive in a member of array type", [&] { return holder(MemberType::ObjectArray(), Value::Int32(1)); }, "is typed ObjectArray but holds Int32 1"},
        {"fewer values than members",
         [] {
             Graph g;
             g.SetRoot(g.AddClassObject(g.AddClass(Class("H", MemberType::kNoLibrary, {"a", "b"}, {kInt32, kInt32})), {Value::Int32(1)}));
             return g;
         },
         "holds 1 values for 2 members"},
        {"raw items that do not fill the lengths",
         [] {
             Graph g;
             g.SetRoot(g.AddPrimitiveArray(PrimitiveType::Int32, {1, 2, 3, 4, 5}));
             // Five bytes hold one whole Int32, as 5 / 4 rounds down to 1, while the lengths now
             // claim two.
             g.MutableArrayOf(0).lengths = {2};
             return g;
         },
         "holds 1 items for 2"},
        {"a value object inside itself",
         [] {
             Graph g;
             uint32_t v = g.AddClass(Class("V", MemberType::kNoLibrary, {"self"}, {kObject}));
             // Created without values, because its own index is needed to fill its member.
             uint32_t o = g.AddClassObject(v, {}, true);
             g.MutableObject(o).values = {Value::Object(o)};
             // The root is another V that is not marked as in place, so the loop starts one level
             // down, at object #0.
             g.SetRoot(g.AddClassObject(v, {Value::Object(o)}));
             return g;
         },
         "object #0 (V) is written in place inside itself"},
        {"a class in a library the graph lacks",
         [] {
             Graph g;
             g.SetRoot(g.AddClassObject(g.AddClass(Class("H", 7, {}, {}))));
             return g;
         },
         "names library #7, which the graph lacks"},
    };
    for (const auto& r : refusals) {
        SCOPED_TRACE(r.fault);
        // Earlier content in the buffer lets the last check tell a proper rollback from a buffer
        // that was merely cleared.
        std::vector<uint8_t> out{9, 9};
        try {
            Writer().Append(r.graph(), out);
            ADD_FAILURE() << "written";
        } catch (const Error& e) {
            EXPECT_NE(e.Message().find(r.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(out, (std::vector<uint8_t>{9, 9}));  // nothing half-written stays
    }
}

// One object holding every primitive typed, the same boxed in an object array, and arrays of
// every kind; then a second message after it.
Graph Everything() {
    Graph g;
    uint32_t lib = g.AddLibrary("Lib, Version=1.0.0.0");
    // Leans towards extremes: the lowest signed and highest unsigned integers, negative zero, NaN,
    // and a character beyond 16 bits. The DateTime has 2 in its top two bits above the number
    // 12345.
    std::vector<Value> values = {
        Value::Boolean(true), Value::Byte(255), Value::SByte(-128), Value::Int16(-32768), Value::UInt16(65535),
        Value::Int32(std::numeric_limits<int32_t>::min()), Value::UInt32(4294967295u),
        Value::Int64(std::numeric_limits<int64_t>::min()), Value::UInt64(std::numeric_limits<uint64_t>::max()),
        Value::Single(-0.0f), Value::Double(std::numeric_limits<double>::quiet_NaN()), Value::Char(U'\U0001F600'),
        Value::Decimal(*Decimal::Parse("-0.00100")), Value::TimeSpan({-1}), Value::DateTime({(2ull << 62) | 12345}),
    };
    ClassInfo info{"All", lib, {}, {}};
    for (size_t i = 0; i < values.size(); ++i) {
        info.memberNames.push_back("m" + std::to_string(i));
        // Declares each member with its value's own type, since a primitive member holding another
        // type is refused.
        info.memberTypes.push_back(MemberType::Primitive(values[i].Type()));
    }
    info.memberNames.push_back("boxed");
    info.memberTypes.push_back(MemberType::ObjectArray());
    uint32_t all = g.AddClass(info);
    uint32_t boxed = g.AddArray(Single(kObject, static_cast<int32_t>(values.size())), values);
    std::vector<Value> members = values;
    members.push_back(Value::Object(boxed));
    uint32_t root = g.AddClassObject(all, members);

    ArrayInfo jagged = Single(MemberType::StringArray(), 2);
    jagged.kind = ArrayKind::JaggedOffset;
    jagged.lowerBounds = {3};
    uint32_t strings = g.AddArray(Single(MemberType::String(), 2), {Value::Object(g.AddString("x")), Value()});
    // Both elements are the same string array, so sharing is covered below the root as well.
    uint32_t jaggedArray = g.AddArray(jagged, {Value::Object(strings), Value::Object(strings)});
    // The root refers to the boxed array and so had to be created after it. The reference back to
    // the root can therefore only be added now.
    g.MutableObject(boxed).values.push_back(Value::Object(jaggedArray));
    g.MutableObject(boxed).values.push_back(Value::Object(root));  // a cycle is fine for the writer
    // The 15 boxed values and the two added elements make 17, and the declared length has to
    // follow.
    g.MutableArrayOf(boxed).lengths = {static_cast<int32_t>(g.At(boxed).values.size())};
    g.SetRoot(root);
    return g;
}

TEST(Writer, EveryKindOfValueRoundTrips) {
    Graph graph = Everything();
    std::vector<uint8_t> bytes = Writer().Write(graph);
    Graph read = Reader().Read(bytes);
    EXPECT_EQ(nrbf_test::CompareGraphs(graph, read), "");
    // Writing the graph that was read must give the same bytes, which also catches a loss the
    // graph comparison might overlook.
    EXPECT_EQ(Writer().Write(read), bytes);
}

TEST(Writer, AppendsMessagesBackToBack) {
    Graph graph = Everything();
    std::vector<uint8_t> file;
    Writer().Append(graph, file);
    size_t first = file.size();
    Writer().Append(graph, file);
    // Read reports where its message ended, and that offset is where the next message starts. The
    // first end must equal the size noted between the two appends, the second the size of the
    // whole buffer.
    size_t end = 0;
    Reader().Read(file, 0, &end);
    EXPECT_EQ(end, first);
    Reader().Read(file, end, &end);
    EXPECT_EQ(end, file.size());
}

}  // namespace
