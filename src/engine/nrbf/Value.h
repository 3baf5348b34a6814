#pragma once
// One member value or array item of a decoded graph: null, a primitive, or an object of the graph
// (a class object, an array or a string) by its index in Graph::Objects().

#include <cstdint>
#include <string>

#include "engine/nrbf/Decimal.h"
#include "engine/nrbf/Types.h"

namespace engine::nrbf {

class Value {
public:
    enum class Kind : uint8_t { Null, Primitive, Object };

    Value() = default;

    static Value Boolean(bool v) { return Make(PrimitiveType::Boolean, v ? 1u : 0u); }
    static Value Byte(uint8_t v) { return Make(PrimitiveType::Byte, v); }
    static Value SByte(int8_t v) { return Signed(PrimitiveType::SByte, v); }
    static Value Int16(int16_t v) { return Signed(PrimitiveType::Int16, v); }
    static Value UInt16(uint16_t v) { return Make(PrimitiveType::UInt16, v); }
    static Value Int32(int32_t v) { return Signed(PrimitiveType::Int32, v); }
    static Value UInt32(uint32_t v) { return Make(PrimitiveType::UInt32, v); }
    static Value Int64(int64_t v) { return Signed(PrimitiveType::Int64, v); }
    static Value UInt64(uint64_t v) { return Make(PrimitiveType::UInt64, v); }
    static Value Char(char32_t v) { return Make(PrimitiveType::Char, v); }
    static Value Single(float v);
    static Value Double(double v);
    static Value Decimal(const nrbf::Decimal& v);
    static Value TimeSpan(nrbf::TimeSpan v) { return Signed(PrimitiveType::TimeSpan, v.ticks); }
    static Value DateTime(nrbf::DateTime v) { return Make(PrimitiveType::DateTime, v.raw); }
    static Value Object(uint32_t index);

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsPrimitive() const { return kind_ == Kind::Primitive; }
    bool IsObject() const { return kind_ == Kind::Object; }

    // Primitive only.
    PrimitiveType Type() const { return type_; }
    // The value's bits widened: integers, Boolean, Char, TimeSpan and DateTime.
    int64_t AsInt64() const { return static_cast<int64_t>(bits_.u); }
    uint64_t AsUInt64() const { return bits_.u; }
    bool AsBool() const { return bits_.u != 0; }
    char32_t AsChar() const { return static_cast<char32_t>(bits_.u); }
    float AsSingle() const { return bits_.f; }
    double AsDouble() const { return bits_.d; }
    const nrbf::Decimal& AsDecimal() const { return bits_.dec; }
    nrbf::TimeSpan AsTimeSpan() const { return {AsInt64()}; }
    nrbf::DateTime AsDateTime() const { return {bits_.u}; }

    // Object only.
    uint32_t Index() const { return static_cast<uint32_t>(bits_.u); }

    // Same kind, type and bits (floats compare by bits, so NaN equals itself).
    bool operator==(const Value& other) const;

    // For messages: "Int32 5", "null", "object #3".
    std::string Describe() const;

private:
    static Value Make(PrimitiveType type, uint64_t bits);
    static Value Signed(PrimitiveType type, int64_t v) { return Make(type, static_cast<uint64_t>(v)); }

    Kind kind_ = Kind::Null;
    PrimitiveType type_ = PrimitiveType::Null;
    union Bits {
        uint64_t u;
        float f;
        double d;
        nrbf::Decimal dec;
    } bits_{0};
};

}  // namespace engine::nrbf
