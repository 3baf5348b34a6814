/*
 * Writes strings and primitive values in the form ByteReader reads back, so a change to either
 * encoding has to be made on both sides.
 */
#include "engine/nrbf/ByteWriter.h"

#include <string>

#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {

void ByteWriter::String(std::string_view text) {
    size_t n = text.size();
    // The body runs at least once, so an empty text still writes its length byte, 0. A length of
    // 300 becomes 0xAC 0x02, the high bit marking that more bytes follow.
    do {
        uint8_t b = n & 0x7F;
        n >>= 7;
        U8(n ? (b | 0x80) : b);
    } while (n);
    Bytes(text.data(), text.size());
}

void ByteWriter::Primitive(const Value& v) {
    switch (v.Type()) {
        case PrimitiveType::Char: {
            std::string utf8;
            AppendUtf8(utf8, v.AsChar());
            Bytes(utf8.data(), utf8.size());
            return;
        }
        case PrimitiveType::Decimal: String(v.AsDecimal().ToString()); return;
        case PrimitiveType::Single: {
            float f = v.AsSingle();
            Bytes(&f, 4);
            return;
        }
        case PrimitiveType::Double: {
            double d = v.AsDouble();
            Bytes(&d, 8);
            return;
        }
        case PrimitiveType::Boolean: U8(v.AsBool() ? 1 : 0); return;
        default: {
            uint64_t bits = v.AsUInt64();
            // An Int32 of 1 goes out as 01 00 00 00.
            Bytes(&bits, FixedSize(v.Type()));  // little-endian: the low bytes come first
            return;
        }
    }
}

}  // namespace engine::nrbf
