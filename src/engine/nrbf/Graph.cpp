/*
 * Stores an object graph in flat vectors whose positions serve as handles: each Add function
 * appends one record and returns its index, which values, objects and the root then use to point
 * at it. Indices are not range-checked, so callers pass only ones that an Add function has
 * returned. Arrays of fixed-size primitives stay packed as bytes, and ItemCount and Item hide this
 * by decoding on demand through DecodeFixed.
 */
#include "engine/nrbf/Graph.h"

#include <bit>
#include <cstring>

namespace engine::nrbf {
namespace {

// Load copies stream bytes unchanged into integers, so host and stream byte order have to agree.
static_assert(std::endian::native == std::endian::little, "the stream is little-endian");

// Copies instead of casting the pointer, because an item inside a byte buffer need not be aligned
// for T.
template <class T>
T Load(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof(T));
    return v;
}

}  // namespace

// Scans in order, so a duplicated name gives its first position.
int ClassInfo::MemberIndex(std::string_view member) const {
    for (size_t i = 0; i < memberNames.size(); ++i)
        if (memberNames[i] == member) return static_cast<int>(i);
    return -1;
}

// The handle returned is the position in libraries_, not the stream's `id`.
uint32_t Graph::AddLibrary(std::string name, int32_t id) {
    libraries_.push_back({std::move(name), id});
    return static_cast<uint32_t>(libraries_.size() - 1);
}

uint32_t Graph::AddClass(ClassInfo info) {
    classes_.push_back(std::move(info));
    return static_cast<uint32_t>(classes_.size() - 1);
}

uint32_t Graph::AddClassObject(uint32_t classIndex, std::vector<Value> members, bool inlineValue) {
    Object& o = objects_.emplace_back();
    o.kind = ObjectKind::Class;
    o.classIndex = classIndex;
    o.inlineValue = inlineValue;
    o.values = std::move(members);
    return static_cast<uint32_t>(objects_.size() - 1);
}

uint32_t Graph::AddArray(ArrayInfo info, std::vector<Value> items) {
    Object& o = objects_.emplace_back();
    o.kind = ObjectKind::Array;
    // Taken before the push, so it is the position the new ArrayInfo is about to get.
    o.arrayIndex = static_cast<uint32_t>(arrays_.size());
    arrays_.push_back(std::move(info));
    o.values = std::move(items);
    return static_cast<uint32_t>(objects_.size() - 1);
}

uint32_t Graph::AddPrimitiveArray(PrimitiveType element, std::vector<uint8_t> raw) {
    ArrayInfo info;
    info.element = MemberType::Primitive(element);
    // The length follows from the bytes: 12 bytes of Int32 give 12 / 4 = 3 items. A
    // variable-length type has size 0 and gets length 0 instead of a division by zero.
    size_t size = FixedSize(element);
    info.lengths = {static_cast<int32_t>(size ? raw.size() / size : 0)};
    uint32_t index = AddArray(std::move(info));
    objects_[index].raw = std::move(raw);
    return index;
}

uint32_t Graph::AddString(std::string text) {
    Object& o = objects_.emplace_back();
    o.kind = ObjectKind::String;
    o.text = std::move(text);
    return static_cast<uint32_t>(objects_.size() - 1);
}

bool Graph::HoldsRaw(const ArrayInfo& info) {
    // Char and Decimal have no fixed size, so arrays of them keep their items in `values`.
    return info.element.type == BinaryType::Primitive && FixedSize(info.element.primitive) > 0;
}

size_t Graph::ItemCount(const Object& array) const {
    const ArrayInfo& info = ArrayOf(array);
    // Counts what is stored, not what `lengths` declares; leftover bytes too few for an item are
    // dropped.
    if (HoldsRaw(info)) return array.raw.size() / FixedSize(info.element.primitive);
    return array.values.size();
}

Value Graph::Item(const Object& array, size_t i) const {
    const ArrayInfo& info = ArrayOf(array);
    if (HoldsRaw(info)) {
        PrimitiveType type = info.element.primitive;
        // `i` must be below ItemCount. Item 3 of an Int16 array starts at byte 6.
        return DecodeFixed(type, array.raw.data() + i * FixedSize(type));
    }
    return array.values[i];
}

Value DecodeFixed(PrimitiveType type, const uint8_t* p) {
    switch (type) {
        case PrimitiveType::Boolean: return Value::Boolean(p[0] != 0);
        case PrimitiveType::Byte: return Value::Byte(p[0]);
        case PrimitiveType::SByte: return Value::SByte(static_cast<int8_t>(p[0]));
        case PrimitiveType::Int16: return Value::Int16(Load<int16_t>(p));
        case PrimitiveType::UInt16: return Value::UInt16(Load<uint16_t>(p));
        case PrimitiveType::Int32: return Value::Int32(Load<int32_t>(p));
        case PrimitiveType::UInt32: return Value::UInt32(Load<uint32_t>(p));
        case PrimitiveType::Int64: return Value::Int64(Load<int64_t>(p));
        case PrimitiveType::UInt64: return Value::UInt64(Load<uint64_t>(p));
        case PrimitiveType::Single: return Value::Single(std::bit_cast<float>(Load<uint32_t>(p)));
        case PrimitiveType::Double: return Value::Double(std::bit_cast<double>(Load<uint64_t>(p)));
        case PrimitiveType::TimeSpan: return Value::TimeSpan({Load<int64_t>(p)});
        case PrimitiveType::DateTime: return Value::DateTime({Load<uint64_t>(p)});
        // Types without a fixed size decode to a null value.
        default: return Value();
    }
}

}  // namespace engine::nrbf
