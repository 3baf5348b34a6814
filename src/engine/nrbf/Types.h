#pragma once
// The enumerations of the stream format and the small value types that carry its primitives.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

enum class RecordType : uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
    MethodCall = 21,
    MethodReturn = 22,
};

enum class PrimitiveType : uint8_t {
    Boolean = 1,
    Byte = 2,
    Char = 3,
    Decimal = 5,
    Double = 6,
    Int16 = 7,
    Int32 = 8,
    Int64 = 9,
    SByte = 10,
    Single = 11,
    TimeSpan = 12,
    DateTime = 13,
    UInt16 = 14,
    UInt32 = 15,
    UInt64 = 16,
    Null = 17,
    String = 18,
};

enum class BinaryType : uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

enum class ArrayKind : uint8_t {
    Single = 0,
    Jagged = 1,
    Rectangular = 2,
    SingleOffset = 3,
    JaggedOffset = 4,
    RectangularOffset = 5,
};

// A value of a primitive member: 100 ns ticks.
struct TimeSpan {
    int64_t ticks = 0;
    bool operator==(const TimeSpan&) const = default;
};

// 100 ns ticks since 0001-01-01 in the low 62 bits, the kind (0 unspecified, 1 UTC, 2 local) in
// the top two.
struct DateTime {
    uint64_t raw = 0;
    int64_t Ticks() const { return static_cast<int64_t>(raw & 0x3FFFFFFFFFFFFFFFull); }
    int Kind() const { return static_cast<int>(raw >> 62); }
    bool operator==(const DateTime&) const = default;
};

// How a member or an array element is typed: the BinaryType and its additional information.
struct MemberType {
    static constexpr uint32_t kNoLibrary = 0xFFFFFFFFu;

    BinaryType type = BinaryType::Object;
    PrimitiveType primitive = PrimitiveType::Null;  // Primitive and PrimitiveArray
    std::string className;                          // SystemClass and Class
    uint32_t library = kNoLibrary;                  // Class: index into Graph::Libraries()

    static MemberType Primitive(PrimitiveType p) { return {BinaryType::Primitive, p, {}, kNoLibrary}; }
    static MemberType String() { return {BinaryType::String, PrimitiveType::Null, {}, kNoLibrary}; }
    static MemberType Object() { return {BinaryType::Object, PrimitiveType::Null, {}, kNoLibrary}; }
    static MemberType SystemClass(std::string name) {
        return {BinaryType::SystemClass, PrimitiveType::Null, std::move(name), kNoLibrary};
    }
    static MemberType Class(std::string name, uint32_t library) {
        return {BinaryType::Class, PrimitiveType::Null, std::move(name), library};
    }
    static MemberType ObjectArray() { return {BinaryType::ObjectArray, PrimitiveType::Null, {}, kNoLibrary}; }
    static MemberType StringArray() { return {BinaryType::StringArray, PrimitiveType::Null, {}, kNoLibrary}; }
    static MemberType PrimitiveArray(PrimitiveType p) { return {BinaryType::PrimitiveArray, p, {}, kNoLibrary}; }

    bool operator==(const MemberType&) const = default;
};

// Names as the format writes them ("Int32", "ClassWithId", ...).
std::string_view Name(PrimitiveType type);
std::string_view Name(RecordType type);
std::string_view Name(BinaryType type);

// The fixed size of a primitive in the stream, 0 for those of variable length (Char, Decimal) and
// for Null and String, which are no member values.
size_t FixedSize(PrimitiveType type);
// Whether the byte names a primitive that a member or array element can hold (not Null or String).
bool IsValuePrimitive(uint8_t code);

}  // namespace engine::nrbf
