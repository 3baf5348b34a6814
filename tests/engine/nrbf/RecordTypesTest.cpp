// Every record type and every primitive, each read from a hand-made stream.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>

#include "StreamBuilder.h"
#include "engine/nrbf/Reader.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::StreamBuilder;

// Returns a reference into the graph, so it is used on graphs that outlive the expression, as the
// row checks do with their parameter.
const Object& RootOf(const Graph& g) { return g.At(g.Root()); }
// The checks follow graph indexes, not the object ids of the stream. Ref(3) in a body therefore
// can't be compared directly with Index(); the id is found in the target's id field.
const Object& Target(const Graph& g, const Value& v) {
    EXPECT_TRUE(v.IsObject());
    return g.At(v.Index());
}
std::string TextOf(const Graph& g, const Value& v) { return Target(g, v).text; }

// One case of the table. The shared test writes a header naming object 1 as the root, so each body
// has to define an object with id 1, or there is nothing for the header to point at.
struct Row {
    const char* name;
    std::function<void(StreamBuilder&)> body;  // records after the header, before MessageEnd
    std::function<void(const Graph&)> check;
};

// Counted in 100-nanosecond ticks since the start of year 1, without the bits that hold the kind.
const uint64_t kUtcTicks = 637134336000000000ull;  // 2020-01-01

// The lambdas capture nothing, so the rows can be returned and run later without leaving
// references behind.
std::vector<Row> Rows() {
    return {
        {"BinaryObjectString as the root",
         [](StreamBuilder& s) { s.String(1, "hello"); },
         [](const Graph& g) {
             EXPECT_EQ(RootOf(g).kind, ObjectKind::String);
             EXPECT_EQ(RootOf(g).text, "hello");
         }},
        {"ClassWithMembersAndTypes with a member of every primitive type",
         [](StreamBuilder& s) {
             s.Library(2, "Lib");
             // Names, type codes, primitive codes and values are four parallel lists in member
             // order. Adding or moving a member means changing all four, and the positions in the
             // check too.
             s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "All",
                         {"Bo", "By", "Ch", "De", "Do", "I16", "I32", "I64", "SB", "Si", "TS", "DT", "U16", "U32", "U64"});
             s.Raw({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
             s.Raw({1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16});
             // The id of the library record above, which ends the class description; the member
             // values start right after it.
             s.I32(2);
             // The values are bare, with no record around them. The character is its three UTF-8
             // bytes, and the decimal is a length-prefixed text, which is why the trailing zero of
             // -12.50 can survive to the check.
             s.U8(1).U8(200).Raw({0xE2, 0x82, 0xAC}).Str("-12.50").Fixed(-0.1).Fixed<int16_t>(-2).I32(-3);
             // 36000000000 ticks are 3600 seconds, one hour.
             s.Fixed(std::numeric_limits<int64_t>::min()).Fixed<int8_t>(-4).Fixed(1.5f).Fixed<int64_t>(36000000000);
             // A DateTime keeps its kind in the top two bits of the 64. Setting bit 62 gives kind
             // 1, and the check expects the ticks back without that bit.
             s.Fixed(kUtcTicks | (1ull << 62)).Fixed<uint16_t>(65535).Fixed<uint32_t>(4000000000u);
             s.Fixed(std::numeric_limits<uint64_t>::max());
         },
         [](const Graph& g) {
             const auto& v = RootOf(g).values;
             ASSERT_EQ(v.size(), 15u);
             EXPECT_EQ(v[0], Value::Boolean(true));
             EXPECT_EQ(v[1], Value::Byte(200));
             EXPECT_EQ(v[2], Value::Char(U'\u20AC'));
             EXPECT_EQ(v[3].AsDecimal().ToString(), "-12.50");
             EXPECT_EQ(v[4], Value::Double(-0.1));
             EXPECT_EQ(v[5], Value::Int16(-2));
             EXPECT_EQ(v[6], Value::Int32(-3));
             EXPECT_EQ(v[7], Value::Int64(std::numeric_limits<int64_t>::min()));
             EXPECT_EQ(v[8], Value::SByte(-4));
             EXPECT_EQ(v[9], Value::Single(1.5f));
             EXPECT_EQ(v[10].AsTimeSpan().ticks, 36000000000);
             EXPECT_EQ(v[11].AsDateTime().Ticks(), static_cast<int64_t>(kUtcTicks));
             EXPECT_EQ(v[11].AsDateTime().Kind(), 1);
             EXPECT_EQ(v[12], Value::UInt16(65535));
             EXPECT_EQ(v[13], Value::UInt32(4000000000u));
             EXPECT_EQ(v[14], Value::UInt64(std::numeric_limits<uint64_t>::max()));
         }},
        {"ClassWithId takes the layout of an earlier record",
         [](StreamBuilder& s) {
             // Both references come before the objects they name, so the reader can settle them
             // only after the later records are read.
             s.Record(RecordType::ArraySingleObject).I32(1).I32(2).Ref(2).Ref(3);
             s.Library(4, "Lib");
             // After the name list come the type code, the primitive code, the library id 4 and
             // then the one value, 7.
             s.ClassHead(RecordType::ClassWithMembersAndTypes, 2, "C", {"A"}).U8(0).U8(8).I32(4).I32(7);
             // Object 3 borrows the layout of object 2: the record holds just the two ids, and the
             // value 8 follows with no names or types.
             s.ClassWithId(3, 2).I32(8);
         },
         [](const Graph& g) {
             const Object& a = Target(g, RootOf(g).values[0]);
             const Object& b = Target(g, RootOf(g).values[1]);
             // Sharing the layout means one class entry in the graph, not two equal ones.
             EXPECT_EQ(a.classIndex, b.classIndex);
             EXPECT_EQ(a.values[0], Value::Int32(7));
             EXPECT_EQ(b.values[0], Value::Int32(8));
             EXPECT_EQ(b.id, 3);
         }},
        {"SystemClassWithMembersAndTypes has no library",
         [](StreamBuilder& s) {
             // No library id stands between the type codes and the value here. A reader that
             // expected one would take 42 for it and then run out of member data.
             s.ClassHead(RecordType::SystemClassWithMembersAndTypes, 1, "System.Int32", {"m_value"}).U8(0).U8(8).I32(42);
         },
         [](const Graph& g) {
             EXPECT_TRUE(g.ClassOf(RootOf(g)).IsSystem());
             EXPECT_EQ(RootOf(g).values[0], Value::Int32(42));
         }},
        {"ClassWithMembers reads declared primitives bare and the rest as records",
         [](StreamBuilder& s) {
             s.Library(3, "Lib");
             // This record form lists the member names but no types; the 3 is the library id.
             s.ClassHead(RecordType::ClassWithMembers, 1, "Untyped", {"I", "S", "D"}).I32(3);
             s.I32(5).String(2, "s").Fixed(2.5);
         },
         [](const Graph& g) {
             const auto& v = RootOf(g).values;
             EXPECT_FALSE(g.ClassOf(RootOf(g)).typed);
             EXPECT_EQ(v[0], Value::Int32(5));
             EXPECT_EQ(TextOf(g, v[1]), "s");
             EXPECT_EQ(v[2], Value::Double(2.5));
         }},
        {"SystemClassWithMembers",
         [](StreamBuilder& s) {
             // The name has to match the one declared in the test letter for letter, brackets
             // included, or _size and _version would not be known as primitives.
             s.ClassHead(RecordType::SystemClassWithMembers, 1, "System.Collections.Generic.List`1[[System.Int32]]",
                         {"_items", "_size", "_version"});
             s.Ref(2).I32(1).I32(3);
             // The array has room for two items while _size says 1. The reader keeps both as they
             // are; cutting to the size is left to whoever binds the list.
             s.Record(RecordType::ArraySinglePrimitive).I32(2).I32(2).U8(8).I32(9).I32(0);
         },
         [](const Graph& g) {
             const auto& v = RootOf(g).values;
             EXPECT_EQ(g.Item(Target(g, v[0]), 0), Value::Int32(9));
             EXPECT_EQ(v[1], Value::Int32(1));
             EXPECT_EQ(v[2], Value::Int32(3));
         }},
        {"BinaryArray Single of classes: a forward reference and a null",
         [](StreamBuilder& s) {
             s.Library(2, "Lib");
             s.ClassArray(1, 2, "C", 2).Ref(3).Null();
             // The class has no members, so its library id follows the empty name list at once and
             // the record ends there.
             s.ClassHead(RecordType::ClassWithMembersAndTypes, 3, "C", {}).I32(2);
         },
         [](const Graph& g) {
             EXPECT_EQ(g.ArrayOf(RootOf(g)).element.className, "C");
             EXPECT_EQ(g.ClassOf(Target(g, RootOf(g).values[0])).name, "C");
             EXPECT_TRUE(RootOf(g).values[1].IsNull());
         }},
        {"BinaryArray Jagged of Int32 arrays",
         [](StreamBuilder& s) {
             // After the id come the array kind, the rank 1, the length 2 and the element type
             // with its primitive code. The items are a reference to the inner array and a null.
             s.Record(RecordType::BinaryArray).I32(1).U8(1).I32(1).I32(2).U8(7).U8(8).Ref(2).Null();
             s.Record(RecordType::ArraySinglePrimitive).I32(2).I32(1).U8(8).I32(5);
         },
         [](const Graph& g) {
             EXPECT_EQ(g.ArrayOf(RootOf(g)).kind, ArrayKind::Jagged);
             EXPECT_EQ(g.ArrayOf(RootOf(g)).element, MemberType::PrimitiveArray(PrimitiveType::Int32));
             EXPECT_EQ(g.Item(Target(g, RootOf(g).values[0]), 0), Value::Int32(5));
         }},
        {"BinaryArray Rectangular of Int32, items in row-major order",
         [](StreamBuilder& s) {
             // Rank 2 is followed by two lengths, 2 and 3, so the reader must expect 2 × 3 = 6
             // items.
             s.Record(RecordType::BinaryArray).I32(1).U8(2).I32(2).I32(2).I32(3).U8(0).U8(8);
             for (int i = 1; i <= 6; ++i) s.I32(i);
         },
         [](const Graph& g) {
             EXPECT_EQ(g.ArrayOf(RootOf(g)).lengths, (std::vector<int32_t>{2, 3}));
             EXPECT_EQ(g.ItemCount(RootOf(g)), 6u);
             // Item 4 is row 1, column 1, because 4 = 1 × 3 + 1; the values count from 1, so it
             // holds 5.
             EXPECT_EQ(g.Item(RootOf(g), 4), Value::Int32(5));
         }},
        {"BinaryArray SingleOffset with its lower bound",
         [](StreamBuilder& s) {
             // The kinds with an offset have one lower bound per dimension after the lengths: here
             // length 2, then bound 5.
             s.Record(RecordType::BinaryArray).I32(1).U8(3).I32(1).I32(2).I32(5).U8(0).U8(7).Fixed<int16_t>(1).Fixed<int16_t>(2);
         },
         [](const Graph& g) {
             EXPECT_EQ(g.ArrayOf(RootOf(g)).lowerBounds, (std::vector<int32_t>{5}));
             // Item counts from zero whatever the lower bound: index 1 is the second item, not the
             // one at position 1 of the original array.
             EXPECT_EQ(g.Item(RootOf(g), 1), Value::Int16(2));
         }},
        {"BinaryArray JaggedOffset of object arrays",
         [](StreamBuilder& s) {
             // A lower bound may be negative. The element type has no further information, so the
             // reference follows its code directly.
             s.Record(RecordType::BinaryArray).I32(1).U8(4).I32(1).I32(1).I32(-1).U8(5).Ref(2);
             s.Record(RecordType::ArraySingleObject).I32(2).I32(1).Record(RecordType::MemberPrimitiveTyped).U8(8).I32(9);
         },
         [](const Graph& g) {
             EXPECT_EQ(g.ArrayOf(RootOf(g)).lowerBounds, (std::vector<int32_t>{-1}));
             EXPECT_EQ(Target(g, RootOf(g).values[0]).values[0], Value::Int32(9));
         }},
        {"BinaryArray RectangularOffset of strings",
         [](StreamBuilder& s) {
             // Lengths 1 and 2 come first, then the bounds 3 and 4; the product of the lengths
             // gives the two items below.
             s.Record(RecordType::BinaryArray).I32(1).U8(5).I32(2).I32(1).I32(2).I32(3).I32(4).U8(1);
             s.String(2, "a").Null();
         },
         [](const Graph& g) {
             EXPECT_EQ(g.ArrayOf(RootOf(g)).lowerBounds, (std::vector<int32_t>{3, 4}));
             EXPECT_EQ(TextOf(g, RootOf(g).values[0]), "a");
             EXPECT_TRUE(RootOf(g).values[1].IsNull());
         }},
        {"BinaryArray of system classes and of string arrays",
         [](StreamBuilder& s) {
             s.Record(RecordType::BinaryArray).I32(1).U8(1).I32(1).I32(2).U8(6).Ref(2).Ref(3);
             // A system class as element type is followed by its name alone, without the library
             // id that other classes need.
             s.Record(RecordType::BinaryArray).I32(2).U8(0).I32(1).I32(1).U8(3).Str("System.Version").Null();
             // An empty array still has its record and its id, so the reference to 3 leads to an
             // object with no items and not to a null.
             s.Record(RecordType::ArraySingleString).I32(3).I32(0);
         },
         [](const Graph& g) {
             EXPECT_EQ(g.ArrayOf(RootOf(g)).element.type, BinaryType::StringArray);
             EXPECT_EQ(g.ArrayOf(Target(g, RootOf(g).values[0])).element, MemberType::SystemClass("System.Version"));
             EXPECT_EQ(g.ItemCount(Target(g, RootOf(g).values[1])), 0u);
         }},
        {"ArraySinglePrimitive of Double kept as bytes",
         [](StreamBuilder& s) { s.Record(RecordType::ArraySinglePrimitive).I32(1).I32(2).U8(6).Fixed(0.5).Fixed(-2.0); },
         [](const Graph& g) {
             // Two doubles of 8 bytes each. The items stay in raw and Item decodes the requested
             // one, so values isn't where to look for them.
             EXPECT_EQ(RootOf(g).raw.size(), 16u);
             EXPECT_EQ(g.Item(RootOf(g), 1), Value::Double(-2.0));
         }},
        {"ArraySinglePrimitive of Char in UTF-8 of one to three bytes",
         [](StreamBuilder& s) {
             // The length counts characters, not bytes: 3 characters take 1 + 2 + 3 = 6 bytes
             // here. The end of the data is found by decoding, not by multiplying.
             s.Record(RecordType::ArraySinglePrimitive).I32(1).I32(3).U8(3).Raw({'a', 0xC3, 0xA9, 0xE2, 0x82, 0xAC});
         },
         [](const Graph& g) {
             EXPECT_EQ(g.Item(RootOf(g), 0), Value::Char(U'a'));
             EXPECT_EQ(g.Item(RootOf(g), 1), Value::Char(U'\u00E9'));
             EXPECT_EQ(g.Item(RootOf(g), 2), Value::Char(U'\u20AC'));
         }},
        {"ArraySinglePrimitive of Decimal texts",
         [](StreamBuilder& s) {
             // Decimals are texts of varying length, so they too have no fixed item size. The
             // first is the largest value a .NET decimal can hold.
             s.Record(RecordType::ArraySinglePrimitive).I32(1).I32(2).U8(5).Str("79228162514264337593543950335").Str("-0.001");
         },
         [](const Graph& g) {
             EXPECT_EQ(g.Item(RootOf(g), 0).AsDecimal().ToString(), "79228162514264337593543950335");
             EXPECT_EQ(g.Item(RootOf(g), 1).AsDecimal().ToString(), "-0.001");
         }},
        {"ArraySingleObject with every item form",
         [](StreamBuilder& s) {
             // The nine items come from fewer records: a number, a null, a run of 2, a run of 3, a
             // string and a reference, so 1 + 1 + 2 + 3 + 1 + 1 = 9.
             s.Record(RecordType::ArraySingleObject).I32(1).I32(9);
             s.Record(RecordType::MemberPrimitiveTyped).U8(8).I32(5).Null();
             s.Record(RecordType::ObjectNullMultiple256).U8(2);
             s.Record(RecordType::ObjectNullMultiple).I32(3);
             s.String(2, "x").Ref(2);
         },
         [](const Graph& g) {
             const auto& v = RootOf(g).values;
             ASSERT_EQ(v.size(), 9u);
             EXPECT_EQ(v[0], Value::Int32(5));
             // Slots 1 to 6 are the single null and the two runs, each null in a slot of its own.
             for (int i = 1; i <= 6; ++i) EXPECT_TRUE(v[i].IsNull()) << i;
             EXPECT_EQ(TextOf(g, v[7]), "x");
             EXPECT_EQ(v[8].Index(), v[7].Index());  // one string, referred to twice
         }},
        {"ArraySingleString with a repeated string and a null",
         [](StreamBuilder& s) { s.Record(RecordType::ArraySingleString).I32(1).I32(3).String(2, "a").Ref(2).Null(); },
         [](const Graph& g) {
             const auto& v = RootOf(g).values;
             EXPECT_EQ(TextOf(g, v[1]), "a");
             EXPECT_TRUE(v[2].IsNull());
         }},
        {"value objects in place with negative ids, the second as ClassWithId",
         [](StreamBuilder& s) {
             s.Library(2, "Lib");
             s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "Holder", {"A", "B"}).Raw({4, 4});
             // Each member's type is a class name and a library id, and the last 2 is the library
             // of Holder itself.
             s.Str("V").I32(2).Str("V").I32(2).I32(2);
             s.ClassHead(RecordType::ClassWithMembersAndTypes, -3, "V", {"value__"}).U8(0).U8(8).I32(2).I32(7);
             // The second value has its own id, -4, and takes its layout from object -3, so
             // negative ids serve as layout references just like positive ones.
             s.ClassWithId(-4, -3).I32(8);
         },
         [](const Graph& g) {
             const Object& a = Target(g, RootOf(g).values[0]);
             const Object& b = Target(g, RootOf(g).values[1]);
             EXPECT_TRUE(a.inlineValue);
             EXPECT_EQ(a.id, -3);
             EXPECT_EQ(b.id, -4);
             EXPECT_EQ(b.values[0], Value::Int32(8));
         }},
        {"a BinaryLibrary record in the middle of member values",
         [](StreamBuilder& s) {
             s.ClassHead(RecordType::SystemClassWithMembersAndTypes, 1, "Holder", {"X"}).U8(2);
             // The library record stands where the value of X is due. The reader has to note it
             // and go on to the next record for the value, without counting it as a member.
             s.Library(2, "Late");
             s.ClassHead(RecordType::ClassWithMembersAndTypes, -3, "V", {}).I32(2);
         },
         [](const Graph& g) {
             const Object& v = Target(g, RootOf(g).values[0]);
             EXPECT_EQ(g.Libraries()[g.ClassOf(v).library].name, "Late");
         }},
        {"strings with two- and three-byte length prefixes",
         [](StreamBuilder& s) {
             s.Record(RecordType::ArraySingleString).I32(1).I32(2);
             // The length prefix holds 7 bits per byte: one byte reaches 127 and two reach 16383,
             // so 200 needs two bytes and 20000 needs three.
             s.String(2, std::string(200, 'a')).String(3, std::string(20000, 'b'));
         },
         [](const Graph& g) {
             EXPECT_EQ(TextOf(g, RootOf(g).values[0]).size(), 200u);
             EXPECT_EQ(TextOf(g, RootOf(g).values[1]).size(), 20000u);
         }},
    };
}

TEST(RecordTypes, EachReadsFromAHandMadeStream) {
    // One reader serves all rows, and the rows reuse the same ids, so nothing about ids or layouts
    // may carry over from one Read to the next.
    Reader reader;
    reader.DeclareUntyped("Untyped", {{"I", PrimitiveType::Int32}, {"D", PrimitiveType::Double}});
    reader.DeclareUntyped("System.Collections.Generic.List`1[[System.Int32]]",
                          {{"_size", PrimitiveType::Int32}, {"_version", PrimitiveType::Int32}});
    for (const auto& row : Rows()) {
        SCOPED_TRACE(row.name);
        StreamBuilder s;
        s.Header(1);
        row.body(s);
        s.End();
        // Catching the error here turns a stream that can't be read into a failure of its own row,
        // and the rows after it still run.
        try {
            size_t end = 0;
            Graph g = reader.Read(s.bytes, 0, &end);
            // The reader must stop exactly after the end record: a smaller offset means bytes were
            // left over, even if the graph looks right.
            EXPECT_EQ(end, s.Size());
            row.check(g);
        } catch (const Error& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

TEST(RecordTypes, MessagesBackToBackReadOneAtATime) {
    StreamBuilder s;
    s.Header(1).String(1, "first").End();
    // Offset of the second header, and so the value the first Read must report as its end.
    size_t second = s.Size();
    s.Header(1).String(1, "second").End();
    // These bytes make no complete message, so a reader that looked past the end of the second
    // message would come upon them.
    s.Raw({0xFF, 0xFF});  // after the last MessageEnd: never read

    Reader reader;
    size_t end = 0;
    EXPECT_EQ(reader.Read(s.bytes, 0, &end).At(0).text, "first");
    EXPECT_EQ(end, second);
    // The start is the end reported by the first Read, and the same variable then receives the new
    // end.
    EXPECT_EQ(reader.Read(s.bytes, end, &end).At(0).text, "second");
    // The two trailing bytes are not part of the second message, so its end lies 2 before the
    // size.
    EXPECT_EQ(end, s.Size() - 2);
}

}  // namespace
