#pragma once
// The stream's texts are UTF-8; these check and build them.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::nrbf {

// Offset of the first byte that does not start a well-formed sequence, or npos when all is valid.
size_t FindInvalidUtf8(std::string_view text);

// Length of the sequence that starts with this byte (1..4), or 0 when it cannot start one.
size_t Utf8SequenceLength(uint8_t lead);

// Decodes one well-formed sequence of exactly `length` bytes; false when it is not one (overlong,
// surrogate, beyond U+10FFFF, bad continuation).
bool DecodeUtf8(const uint8_t* bytes, size_t length, char32_t& out);

// Appends the encoding of a scalar value (U+FFFD for a surrogate or a value beyond U+10FFFF).
void AppendUtf8(std::string& out, char32_t c);

}  // namespace engine::nrbf
