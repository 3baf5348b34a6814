// Streams that must fail: each row is the fault it catches, the message it must name and the byte
// offset where the fault is. None may crash, allocate by an unchecked length or read past the end.
#include <gtest/gtest.h>

#include <functional>

#include "LevelRecords.h"
#include "StreamBuilder.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;
using nrbf_test::StreamBuilder;

// One malformed stream. The fault is a label for the test output, the message is a part of the
// expected error text and not the whole, and the limits are the reader's defaults unless the row
// is about a cap or has to get past one.
struct Row {
    const char* fault;
    // Builds the whole stream and answers the offset the error must name.
    std::function<size_t(StreamBuilder&)> build;
    const char* message;
    ReaderLimits limits = {};
};

// Sets all three caps at once, in the order records, array length, string length.
ReaderLimits Limits(size_t records, size_t array, size_t string) {
    ReaderLimits l;
    l.maxRecords = records;
    l.maxArrayLength = array;
    l.maxStringLength = string;
    return l;
}

// Most rows write a valid start, note the size just before the faulty field, and write the fault.
// What follows is kept valid where it matters, so that the named fault is the one met.
std::vector<Row> Rows() {
    // 2^40 is above any 31-bit length, so with this cap the check against the bytes left has to
    // catch the fault.
    const size_t kBig = size_t{1} << 40;
    // Fixed offsets come from the header layout: a type byte, the root id at byte 1, the header id
    // at 5, the major version at 9 and the minor at 13. So version 2.0 fails at 9, and a missing
    // root is reported at 1, where the header names it.
    return {
        {"empty input", [](StreamBuilder&) { return size_t{0}; }, "stream ends inside a record type"},
        {"not a stream", [](StreamBuilder& s) { s.String(1, "x"); return size_t{0}; }, "not a serialized stream"},
        {"unsupported version",
         [](StreamBuilder& s) { s.Record(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0); return size_t{9}; },
         "unsupported format version 2.0"},
        {"unknown record type", [](StreamBuilder& s) { s.Header(); size_t at = s.Size(); s.U8(19); return at; }, "unknown record type 19"},
        {"remoting call record", [](StreamBuilder& s) { s.Header(); size_t at = s.Size(); s.U8(21); return at; }, "MethodCall"},
        {"array length 2^31-1 in a short file",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySinglePrimitive).I32(1);
             size_t at = s.Size();
             // The default cap refuses the length itself, so the error points there and not at the
             // element type after it.
             s.I32(0x7FFFFFFF).U8(8).I32(1);
             return at;
         },
         "array of 2147483647 items exceeds the limit"},
        {"array length 2^31-1 in a short file, with the cap raised",
         [](StreamBuilder& s) {
             // With the cap out of the way, the size can be judged only once the element type is
             // known: 2147483647 Int32 items of 4 bytes are 8589934588 bytes. The offset is
             // therefore taken after the type byte, where 4 bytes remain.
             s.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(0x7FFFFFFF).U8(8);
             size_t at = s.Size();
             s.I32(1);
             return at;
         },
         "needs 8589934588 bytes, 4 left", Limits(kBig, kBig, kBig)},
        {"object array length 2^31-1",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1);
             size_t at = s.Size();
             // Object items have no fixed size to multiply by, so the cap is what stops this
             // length.
             s.I32(0x7FFFFFFF).Null();
             return at;
         },
         "exceeds the limit"},
        {"rectangular lengths whose product passes the cap",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::BinaryArray).I32(1).U8(2).I32(2);
             size_t at = s.Size();
             // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits. Each length alone looks
             // modest, so the product must be formed in a wider type. The error points at the
             // first length.
             s.I32(0x10000).I32(0x10000).U8(0).U8(2);
             return at;
         },
         "array of 4294967296 items"},
        {"negative array length",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleString).I32(1);
             size_t at = s.Size();
             // Read as unsigned, this would be 4294967295, so the sign has to be checked before
             // any conversion.
             s.I32(-1);
             return at;
         },
         "negative array length -1"},
        {"array rank 0",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::BinaryArray).I32(1).U8(0);
             size_t at = s.Size();
             // The array kind before it is valid, so the rank is the first thing wrong.
             s.I32(0);
             return at;
         },
         "array rank 0"},
        {"unknown array kind",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::BinaryArray).I32(1);
             size_t at = s.Size();
             // The format defines the kinds 0 to 5, which makes 6 the first value out of range.
             s.U8(6);
             return at;
         },
         "unknown array kind 6"},
        {"negative member count",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("C");
             size_t at = s.Size();
             // The error names the count's offset, just after the class name.
             s.I32(-5);
             return at;
         },
         "negative member count -5"},
        {"member count beyond the bytes left",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("C");
             size_t at = s.Size();
             // A member name takes at least one byte, its length prefix, so a count above the
             // bytes left cannot be true. Refusing it here comes before any room is made for a
             // million names.
             s.I32(1000000).Str("a");
             return at;
         },
         "member count 1000000 is more than the bytes left"},
        {"the same member twice",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("C");
             size_t at = s.Size();
             // Types and values are complete for both members, so the repeated name is the one
             // fault. The error points at the member count, where the list starts, and not at the
             // second name.
             s.I32(2).Str("a").Str("a").Raw({0, 0, 8, 8}).I32(1).I32(2).End();
             return at;
         },
         "names the member a twice"},
        {"unknown member type",
         [](StreamBuilder& s) {
             s.Header().ClassHead(RecordType::SystemClassWithMembersAndTypes, 1, "C", {"a"});
             size_t at = s.Size();
             // The format numbers its member types 0 to 7.
             s.U8(8);
             return at;
         },
         "unknown member type 8"},
        {"primitive type 4, which no primitive has",
         [](StreamBuilder& s) {
             s.Header().ClassHead(RecordType::SystemClassWithMembersAndTypes, 1, "C", {"a"}).U8(0);
             size_t at = s.Size();
             // The member type 0 before it says that a primitive type follows; 4 is a gap in the
             // numbering, so a plain range check would let it through.
             s.U8(4);
             return at;
         },
         "invalid primitive type 4"},
        {"MemberPrimitiveTyped of type String",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(1).Record(RecordType::MemberPrimitiveTyped);
             size_t at = s.Size();
             // 18 is a defined number, String, but strings have records of their own and may not
             // appear as a typed primitive.
             s.U8(18);
             return at;
         },
         "invalid primitive type 18"},
        {"object id 0",
         [](StreamBuilder& s) {
             s.Header(0).Record(RecordType::BinaryObjectString);
             size_t at = s.Size();
             // The header names root 0 as well, so the root and the record agree and the id itself
             // is what must be refused.
             s.I32(0).Str("x").End();
             return at;
         },
         "object id 0"},
        {"negative id on a record only a reference reaches",
         [](StreamBuilder& s) {
             s.Header(-2).Record(RecordType::BinaryObjectString);
             size_t at = s.Size();
             // Root and record agree on -2, so a lookup would succeed; the sign alone must fail
             // it.
             s.I32(-2).Str("x").End();
             return at;
         },
         "negative object id -2"},
        {"duplicate object id",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleString).I32(1).I32(2).String(2, "a");
             // The extra 1 steps over the record type byte to the repeated id.
             size_t at = s.Size() + 1;
             s.String(2, "b").End();
             return at;
         },
         "duplicate object id 2"},
        {"a reference to nothing",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(1);
             size_t at = s.Size();
             // A reference may come before its target, as the hand-made stream further down does
             // with object 4, so a missing target is certain only at the end. The reader must
             // still report the place of the reference, here its type byte.
             s.Ref(7).End();
             return at;
         },
         "reference to object 7, which the stream does not hold"},
        {"a reference to a negative id",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(1);
             size_t at = s.Size();
             s.Ref(-3).End();
             return at;
         },
         "reference to the id -3"},
        {"a root that is not in the stream",
         [](StreamBuilder& s) { s.Header(5).String(1, "x").End(); return size_t{1}; }, "the root object 5 is not in the stream"},
        {"ClassWithId naming itself as its metadata",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ClassWithId).I32(1);
             size_t at = s.Size();
             // The first 1 is the object's own id and this one names the class to copy the layout
             // from. Object 1 is still being read, so it has no layout to offer yet.
             s.I32(1).End();
             return at;
         },
         "ClassWithId refers to metadata id 1"},
        {"ClassWithId pointing at a string",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(2).String(2, "x").Record(RecordType::ClassWithId).I32(3);
             size_t at = s.Size();
             // Object 2 exists, but it is a string and has no members, so finding the id is not
             // enough.
             s.I32(2).End();
             return at;
         },
         "ClassWithId refers to metadata id 2"},
        {"a class in a library never declared",
         [](StreamBuilder& s) {
             s.Header().ClassHead(RecordType::ClassWithMembersAndTypes, 1, "C", {});
             size_t at = s.Size();
             // The class has no members, so its library id follows the empty member list directly.
             s.I32(9).End();
             return at;
         },
         "library id 9 is not declared"},
        {"a member type in a library never declared",
         [](StreamBuilder& s) {
             s.Header().Library(2, "L").ClassHead(RecordType::ClassWithMembersAndTypes, 1, "C", {"m"}).U8(4).Str("D");
             size_t at = s.Size();
             // The member's own library 3 comes before the class's library 2, which is declared.
             // The error must therefore point at the first of the two ids.
             s.I32(3).I32(2).Null().End();
             return at;
         },
         "library id 3 is not declared"},
        {"duplicate library id",
         [](StreamBuilder& s) {
             s.Header().Library(2, "L").Record(RecordType::BinaryLibrary);
             size_t at = s.Size();
             // The same id with another name, so accepting it would leave open which library id 2
             // means.
             s.I32(2).Str("M");
             return at;
         },
         "duplicate library id 2"},
        {"a string longer than the bytes left",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::BinaryObjectString).I32(1);
             size_t at = s.Size();
             // The prefix carries seven bits a byte, lowest first: four bytes of 0xFF give 28 set
             // bits and 0x07 adds 7 << 28, together 2147483647. The raised caps leave the two
             // remaining bytes as the reason to fail.
             s.Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07}).Raw({'a', 'b'});
             return at;
         },
         "string of 2147483647 bytes is longer than the 2 bytes left", Limits(kBig, kBig, kBig)},
        {"a string longer than the cap",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::BinaryObjectString).I32(1);
             size_t at = s.Size();
             // The text is complete and valid; its 8 bytes merely pass the cap of 4. The offset is
             // that of the length prefix.
             s.Str("abcdefgh").End();
             return at;
         },
         "string of 8 bytes exceeds the limit of 4", Limits(100, 100, 4)},
        {"a length prefix beyond 31 bits",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::BinaryObjectString).I32(1);
             size_t at = s.Size();
             // One step above the row before the last: 0x08 in the fifth byte adds 8 << 28, which
             // is 2^31 and no longer fits a signed 32-bit length.
             s.Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x08});
             return at;
         },
         "does not fit 31 bits"},
        {"a string that is not UTF-8",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::BinaryObjectString).I32(1).U8(3);
             // Steps over the valid 'a' to the first bad byte. 0xC0 0x80 is an overlong form of
             // the zero character, which UTF-8 forbids.
             size_t at = s.Size() + 1;
             s.Raw({'a', 0xC0, 0x80}).End();
             return at;
         },
         "string is not valid UTF-8"},
        {"a Char that is not UTF-8",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(3);
             size_t at = s.Size();
             // The three bytes decode to U+D800. They have the right shape for a three-byte
             // character, so the value has to be checked as well.
             s.Raw({0xED, 0xA0, 0x80}).End();  // a surrogate
             return at;
         },
         "Char is not valid UTF-8"},
        {"a Decimal that is no number",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(5);
             size_t at = s.Size();
             // A Decimal travels as text, and exponent notation is not accepted even though the
             // number would fit.
             s.Str("1e5").End();
             return at;
         },
         "Decimal \"1e5\""},
        {"a Decimal beyond 96 bits",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(1).U8(5);
             size_t at = s.Size();
             // This is exactly 2^96, one more than the largest value a Decimal can hold.
             s.Str("79228162514264337593543950336").End();
             return at;
         },
         "is not a decimal number in range"},
        {"a null run longer than the items left",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(3).Null();
             size_t at = s.Size();
             // The single null before it fills one of three items, so the run of 3 overshoots the
             // remaining 2.
             s.Record(RecordType::ObjectNullMultiple).I32(3).End();
             return at;
         },
         "a run of 3 nulls where array 1 has 2 items left"},
        {"a null run among class members",
         [](StreamBuilder& s) {
             s.Header().ClassHead(RecordType::SystemClassWithMembersAndTypes, 1, "C", {"a", "b"}).Raw({2, 2});
             size_t at = s.Size();
             // Two nulls would fit the two Object members by count, but a run is allowed only
             // among array items, so the reader must look at what it is filling.
             s.Record(RecordType::ObjectNullMultiple256).U8(2).End();
             return at;
         },
         "a run of nulls inside the members of object 1 (C)"},
        {"a member reference outside any object",
         [](StreamBuilder& s) {
             s.Header().String(1, "x");
             size_t at = s.Size();
             // String 1 is complete, so the target is valid, but at the top level there is no
             // member or item for the reference to fill.
             s.Ref(1).End();
             return at;
         },
         "MemberReference record outside any object"},
        {"MessageEnd inside an object",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(2).Null();
             size_t at = s.Size();
             // One of two items is still missing when the end comes.
             s.End();
             return at;
         },
         "a MessageEnd record inside array 1"},
        {"a header inside an object",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(1);
             size_t at = s.Size();
             // The array still waits for its item, and a second header cannot be one.
             s.Header();
             return at;
         },
         "a SerializedStreamHeader record inside array 1"},
        {"more records than the cap",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(3).Null().Null();
             size_t at = s.Size();
             // Header, array and two nulls make 4 records, so this null is the fifth and the first
             // over the cap.
             s.Null().End();
             return at;
         },
         "more than 4 records", Limits(4, 100, 100)},
        {"a null run past the record cap",
         [](StreamBuilder& s) {
             s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(100);
             size_t at = s.Size();
             // One short record stands for 100 nulls, and each of them counts: 2 + 100 is above
             // 50. Without that, a few bytes could expand into a great many items. The array cap
             // of 1000 keeps the length from failing first.
             s.Record(RecordType::ObjectNullMultiple).I32(100).End();
             return at;
         },
         "more than 50 records", Limits(50, 1000, 100)},
        {"a class without member types whose layout is not declared",
         [](StreamBuilder& s) {
             s.Header();
             size_t at = s.Size();
             // This record type gives member names but no types, so the reader has to know the
             // layout beforehand, and a default reader knows none for this class. The error points
             // at the start of the record.
             s.ClassHead(RecordType::SystemClassWithMembers, 1, "Unknown", {"a"}).I32(1).End();
             return at;
         },
         "class Unknown is written without member types"},
    };
}

// Each row gets a fresh stream and reader. Only Error is caught, so another kind of exception
// fails the test.
TEST(Malformed, EachFaultFailsWithItsMessageAndOffset) {
    for (const auto& row : Rows()) {
        SCOPED_TRACE(row.fault);
        StreamBuilder s;
        size_t offset = row.build(s);
        try {
            Reader(row.limits).Read(s.bytes);
            ADD_FAILURE() << "read without error";
        } catch (const Error& e) {
            EXPECT_NE(e.Message().find(row.message), std::string::npos) << e.what();
            EXPECT_EQ(e.Offset(), offset) << e.what();
            // The offset must also be readable in the full text, not just through Offset.
            EXPECT_NE(std::string(e.what()).find(" at byte " + std::to_string(offset)), std::string::npos);
        }
    }
}

// A valid stream with much variety for the prefix test: texts, floats, an inline enumeration,
// nulls and shared objects. The property appears twice with equal options, so BuildGraph gives
// both one array, and the second prefab has neither position nor properties.
std::vector<uint8_t> RichStream() {
    level_test::MapSaveData map = level_test::ExampleMap();
    level_test::KeyValue kv{"Speed", 2, "1.5", std::vector<level_test::OptionInfo>{{"Fast", "icon"}}};
    map.Prefabs = std::vector<level_test::PrefabInfo>{{"guid-a", level_test::Vector3{1, 2, 0}, std::vector{kv, kv}},
                                                      {"guid-b", std::nullopt, std::nullopt}};
    map.GeneralData->MusicId = "Forest";
    return Writer().Write(level_test::BuildGraph(map, "Lib"));
}

TEST(Malformed, TruncatedAtEveryRecordBoundaryFailsThere) {
    // Boundaries of a hand-made stream are known exactly; the writer's stream is checked at every
    // byte below.
    StreamBuilder s;
    s.Header().Library(2, "L");
    s.ClassHead(RecordType::ClassWithMembersAndTypes, 1, "C", {"a", "b"}).Raw({1, 2}).I32(2);
    // The reference to object 4 comes before the array with that id, so cuts between the two leave
    // a reference still open.
    s.String(3, "x").Ref(4);
    // One null and a run of two fill the three items.
    s.Record(RecordType::ArraySingleObject).I32(4).I32(3).Null().Record(RecordType::ObjectNullMultiple256).U8(2);
    s.End();
    // Proves the stream valid first, so that a failure below is due to the cut.
    Reader().Read(s.bytes);  // whole, it reads
    for (size_t cut : s.boundaries) {
        std::vector<uint8_t> prefix(s.bytes.begin(), s.bytes.begin() + cut);
        try {
            Reader().Read(prefix);
            ADD_FAILURE() << "cut at " << cut << " read";
        } catch (const Error& e) {
            // The cut falls where a record would begin, so the missing type byte is the fault and
            // its offset is the length of the prefix. The open reference or unfilled items must
            // not be reported in its place.
            EXPECT_EQ(e.Offset(), cut) << e.what();
            EXPECT_NE(e.Message().find("stream ends inside a record type"), std::string::npos) << e.what();
        }
    }
}

TEST(Malformed, EveryPrefixOfAStreamFailsCleanly) {
    std::vector<uint8_t> bytes = RichStream();
    Reader().Read(bytes);
    // Starts with the empty input and stops one byte short of the whole stream, which has just
    // been read without error.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + cut);
        try {
            Reader().Read(prefix);
            ADD_FAILURE() << "cut at " << cut << " read";
        } catch (const Error& e) {
            // Not an exact match, because a cut inside a field is reported where the fault was
            // noticed, such as at the length prefix of a text that runs past the end. An offset
            // beyond the cut would name bytes that are not there.
            EXPECT_LE(e.Offset(), cut) << e.what();
        }
    }
}

}  // namespace
