#pragma once
// Little-endian appends to an output buffer, the stream's encodings of lengths, texts and primitives.

#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "engine/nrbf/Value.h"

namespace engine::nrbf {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<uint8_t>& out) : out_(out) {}

    size_t Size() const { return out_.size(); }
    void U8(uint8_t v) { out_.push_back(v); }
    void Record(RecordType type) { out_.push_back(static_cast<uint8_t>(type)); }
    void I32(int32_t v) { Bytes(&v, 4); }
    void Bytes(const void* data, size_t n) {
        auto* p = static_cast<const uint8_t*>(data);
        out_.insert(out_.end(), p, p + n);
    }
    // A 7-bit encoded length, then the UTF-8 bytes.
    void String(std::string_view text);
    // A primitive value in its stream form (no record type or primitive type byte).
    void Primitive(const Value& value);

private:
    std::vector<uint8_t>& out_;
};

}  // namespace engine::nrbf
