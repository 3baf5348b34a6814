/*
 * Checks, decodes and builds UTF-8 one sequence at a time. The lead byte fixes the length,
 * DecodeUtf8 checks the rest, and FindInvalidUtf8 applies both along a whole text.
 */
#include "engine/nrbf/Utf8.h"

namespace engine::nrbf {

size_t Utf8SequenceLength(uint8_t lead) {
    if (lead < 0x80) return 1;
    // 0x80..0xBF are continuation bytes, and 0xC0 and 0xC1 could only start overlong forms.
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

bool DecodeUtf8(const uint8_t* b, size_t length, char32_t& out) {
    if (length == 0 || Utf8SequenceLength(b[0]) != length) return false;
    if (length == 1) {
        out = b[0];
        return true;
    }
    // Keeps the lead byte's payload: the mask is 0x1F for length 2, 0x0F for 3 and 0x07 for 4.
    char32_t c = b[0] & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((b[i] & 0xC0) != 0x80) return false;
        c = (c << 6) | (b[i] & 0x3F);
    }
    // Smallest code point by length. E0 80 80 decodes to 0, below 0x800, and is refused as
    // overlong.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < kMin[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    out = c;
    return true;
}

size_t FindInvalidUtf8(std::string_view text) {
    auto* p = reinterpret_cast<const uint8_t*>(text.data());
    size_t n = text.size();
    size_t i = 0;
    while (i < n) {
        if (p[i] < 0x80) {
            ++i;
            continue;
        }
        size_t len = Utf8SequenceLength(p[i]);
        char32_t c;
        // The bounds test comes before decoding, so a sequence cut off by the end is not read past
        // it.
        if (len == 0 || i + len > n || !DecodeUtf8(p + i, len, c)) return i;
        i += len;
    }
    return std::string_view::npos;
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        // U+20AC becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace engine::nrbf
