#pragma once
// A bounded little-endian cursor over the input. Every read checks the bytes left first and fails
// with an Error naming the offset; nothing is allocated from a length before it is checked.

#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "engine/nrbf/Error.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

class ByteReader {
public:
    ByteReader(std::span<const uint8_t> data, size_t offset, size_t maxStringLength)
        : data_(data), pos_(offset), maxString_(maxStringLength) {}

    size_t Offset() const { return pos_; }
    size_t Left() const { return data_.size() - pos_; }
    const uint8_t* Here() const { return data_.data() + pos_; }

    [[noreturn]] void Fail(std::string message, size_t at) const { throw Error(std::move(message), at); }
    [[noreturn]] void Fail(std::string message) const { Fail(std::move(message), pos_); }

    void Need(size_t n, const char* what) const {
        if (n > Left()) Truncated(n, what);
    }

    uint8_t U8(const char* what) {
        Need(1, what);
        return data_[pos_++];
    }
    int32_t I32(const char* what) {
        Need(4, what);
        int32_t v;
        std::memcpy(&v, Here(), 4);
        pos_ += 4;
        return v;
    }
    // A count that must not be negative.
    int32_t Count(const char* what);
    void Skip(size_t n) { pos_ += n; }  // after Need

    // A length-prefixed UTF-8 string (7-bit encoded length), checked against the cap and the bytes
    // left.
    std::string String(const char* what);
    // One primitive value as a member, an array item or a typed record carries it.
    Value Primitive(PrimitiveType type);

private:
    [[noreturn]] void Truncated(size_t n, const char* what) const;

    std::span<const uint8_t> data_;
    size_t pos_;
    size_t maxString_;
};

}  // namespace engine::nrbf
