/*
 * Decodes counts, strings and primitive values at the cursor, failing with an offset when the
 * input does not hold up. Lengths are compared with the cap and the bytes left before any text is
 * copied.
 */
#include "engine/nrbf/ByteReader.h"

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {

void ByteReader::Truncated(size_t n, const char* what) const {
    Fail("stream ends inside " + std::string(what) + ": needs " + std::to_string(n) + " bytes, " +
         std::to_string(Left()) + " left");
}

int32_t ByteReader::Count(const char* what) {
    // Remembered because I32 moves the cursor, while the error should point at the count itself.
    size_t at = pos_;
    int32_t n = I32(what);
    if (n < 0) Fail("negative " + std::string(what) + " " + std::to_string(n), at);
    return n;
}

std::string ByteReader::String(const char* what) {
    size_t at = pos_;
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        uint8_t b = U8(what);
        // The fifth byte lands at bit 28, leaving room for three bits. The test also rejects a set
        // continuation bit, so the loop ends after five bytes at most.
        if (i == 4 && b > 0x07) Fail("length of " + std::string(what) + " does not fit 31 bits", at);
        // Seven bits per byte, lowest group first: 0xAC 0x02 gives 44 + (2 << 7) = 300.
        length |= static_cast<uint32_t>(b & 0x7F) << (7 * i);
        if (!(b & 0x80)) break;
    }
    if (length > maxString_)
        Fail(std::string(what) + " of " + std::to_string(length) + " bytes exceeds the limit of " +
                 std::to_string(maxString_),
             at);
    if (length > Left())
        Fail(std::string(what) + " of " + std::to_string(length) + " bytes is longer than the " +
                 std::to_string(Left()) + " bytes left",
             at);
    std::string text(reinterpret_cast<const char*>(Here()), length);
    // The cursor still stands at the start of the text here, so pos_ + bad is the offset of the
    // faulty byte in the whole input.
    size_t bad = FindInvalidUtf8(text);
    if (bad != std::string::npos) Fail(std::string(what) + " is not valid UTF-8", pos_ + bad);
    pos_ += length;
    return text;
}

Value ByteReader::Primitive(PrimitiveType type) {
    size_t at = pos_;
    switch (type) {
        case PrimitiveType::Char: {
            uint8_t lead = U8("a Char");
            size_t len = Utf8SequenceLength(lead);
            if (len == 0) Fail("Char is not valid UTF-8", at);
            // The lead byte is already consumed, so only the remaining len - 1 are needed;
            // decoding then starts again from the lead.
            Need(len - 1, "a Char");
            char32_t c;
            if (!DecodeUtf8(data_.data() + at, len, c)) Fail("Char is not valid UTF-8", at);
            pos_ = at + len;
            return Value::Char(c);
        }
        case PrimitiveType::Decimal: {
            std::string text = String("a Decimal");
            auto d = Decimal::Parse(text);
            if (!d) Fail("Decimal \"" + text + "\" is not a decimal number in range", at);
            return Value::Decimal(*d);
        }
        default: break;
    }
    size_t size = FixedSize(type);
    // Char and Decimal have returned above, so a size of zero means the type has no value to read.
    if (size == 0) Fail("no value of primitive type " + std::to_string(static_cast<int>(type)), at);
    Need(size, "a primitive value");
    Value v = DecodeFixed(type, Here());
    pos_ += size;
    return v;
}

}  // namespace engine::nrbf
