#pragma once
// Hand-made byte streams for tests: little-endian fields, length-prefixed strings, and the offset of
// every record started, so tests can cut a stream at each record boundary.

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "engine/nrbf/Types.h"

namespace nrbf_test {

using engine::nrbf::RecordType;

class StreamBuilder {
public:
    std::vector<uint8_t> bytes;
    std::vector<size_t> boundaries;  // offset of every record

    size_t Size() const { return bytes.size(); }

    StreamBuilder& Record(RecordType type) {
        boundaries.push_back(bytes.size());
        return U8(static_cast<uint8_t>(type));
    }
    StreamBuilder& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBuilder& Raw(std::initializer_list<uint8_t> list) {
        bytes.insert(bytes.end(), list);
        return *this;
    }
    template <class T>
    StreamBuilder& Fixed(T v) {
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        bytes.insert(bytes.end(), b, b + sizeof(T));
        return *this;
    }
    StreamBuilder& I32(int32_t v) { return Fixed(v); }
    // A 7-bit length prefix, then the bytes.
    StreamBuilder& Str(std::string_view text) {
        size_t n = text.size();
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        bytes.insert(bytes.end(), text.begin(), text.end());
        return *this;
    }

    StreamBuilder& Header(int32_t rootId = 1) {
        return Record(RecordType::SerializedStreamHeader).I32(rootId).I32(-1).I32(1).I32(0);
    }
    StreamBuilder& Library(int32_t id, std::string_view name) { return Record(RecordType::BinaryLibrary).I32(id).Str(name); }
    StreamBuilder& Ref(int32_t id) { return Record(RecordType::MemberReference).I32(id); }
    StreamBuilder& Null() { return Record(RecordType::ObjectNull); }
    StreamBuilder& String(int32_t id, std::string_view text) {
        return Record(RecordType::BinaryObjectString).I32(id).Str(text);
    }
    // Class record head up to the member names: type, id, name, count, names.
    StreamBuilder& ClassHead(RecordType type, int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
        Record(type).I32(id).Str(name).I32(static_cast<int32_t>(members.size()));
        for (auto m : members) Str(m);
        return *this;
    }
    StreamBuilder& ClassWithId(int32_t id, int32_t metadataId) { return Record(RecordType::ClassWithId).I32(id).I32(metadataId); }
    // A one-dimensional BinaryArray of class elements.
    StreamBuilder& ClassArray(int32_t id, int32_t length, std::string_view element, int32_t library) {
        return Record(RecordType::BinaryArray).I32(id).U8(0).I32(1).I32(length).U8(4).Str(element).I32(library);
    }
    StreamBuilder& End() { return Record(RecordType::MessageEnd); }
};

}  // namespace nrbf_test
