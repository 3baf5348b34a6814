/*
 * Builds, compares and describes tagged values. Make sets the kind, type and 64-bit payload; the
 * factories for floats and decimals then overwrite the payload with their own union member.
 * Readers must pick the member that kind_ and type_ call for.
 */
#include "engine/nrbf/Value.h"

#include <cstring>

namespace engine::nrbf {

Value Value::Make(PrimitiveType type, uint64_t bits) {
    Value v;
    v.kind_ = Kind::Primitive;
    v.type_ = type;
    v.bits_.u = bits;
    return v;
}

Value Value::Single(float f) {
    Value v = Make(PrimitiveType::Single, 0);
    v.bits_.f = f;
    return v;
}

Value Value::Double(double d) {
    Value v = Make(PrimitiveType::Double, 0);
    v.bits_.d = d;
    return v;
}

Value Value::Decimal(const nrbf::Decimal& d) {
    Value v = Make(PrimitiveType::Decimal, 0);
    v.bits_.dec = d;
    return v;
}

Value Value::Object(uint32_t index) {
    Value v;
    v.kind_ = Kind::Object;
    // type_ stays Null, as it has meaning only for primitives.
    v.bits_.u = index;
    return v;
}

bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_) return false;
    switch (kind_) {
        case Kind::Null: return true;
        case Kind::Object: return Index() == other.Index();
        case Kind::Primitive: break;
    }
    // Int32 5 and Int64 5 hold the same bits but are not equal.
    if (type_ != other.type_) return false;
    switch (type_) {
        case PrimitiveType::Decimal: return bits_.dec == other.bits_.dec;
        // Compares just the four bytes a float occupies. By bits, 0.0 and -0.0 differ.
        case PrimitiveType::Single: return std::memcmp(&bits_.f, &other.bits_.f, sizeof(float)) == 0;
        default: return bits_.u == other.bits_.u;
    }
}

std::string Value::Describe() const {
    switch (kind_) {
        case Kind::Null: return "null";
        case Kind::Object: return "object #" + std::to_string(Index());
        case Kind::Primitive: break;
    }
    std::string name(Name(type_));
    switch (type_) {
        case PrimitiveType::Single: return name + " " + std::to_string(bits_.f);
        case PrimitiveType::Double: return name + " " + std::to_string(bits_.d);
        case PrimitiveType::Decimal: return name + " " + bits_.dec.ToString();
        case PrimitiveType::UInt64: return name + " " + std::to_string(bits_.u);
        // Boolean and Char print as numbers: true gives "Boolean 1", the letter A gives "Char 65".
        default: return name + " " + std::to_string(AsInt64());
    }
}

}  // namespace engine::nrbf
