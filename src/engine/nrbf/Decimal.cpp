/*
 * Converts between decimal text and a 96-bit mantissa held in three 32-bit parts. Parse builds the
 * mantissa digit by digit and takes the scale from the digits after the point; ToString divides
 * the digits out again.
 */
#include "engine/nrbf/Decimal.h"

#include <algorithm>

namespace engine::nrbf {
namespace {

// mantissa = mantissa * 10 + digit; false on overflow of 96 bits.
bool MulAdd(Decimal& d, uint32_t digit) {
    uint64_t carry = digit;
    for (uint32_t* part : {&d.lo, &d.mid, &d.hi}) {
        // Works from the lowest part up, in 64 bits so that the product and carry fit.
        uint64_t v = static_cast<uint64_t>(*part) * 10 + carry;
        *part = static_cast<uint32_t>(v);
        carry = v >> 32;
    }
    // A carry out of the highest part means the value needs more than 96 bits; d is already
    // changed by then.
    return carry == 0;
}

// mantissa /= 10, returning the remainder.
uint32_t DivMod10(Decimal& d) {
    uint64_t rem = 0;
    // Long division starts at the highest part. The remainder stays below 10, so each quotient
    // fits 32 bits.
    for (uint32_t* part : {&d.hi, &d.mid, &d.lo}) {
        uint64_t v = (rem << 32) | *part;
        *part = static_cast<uint32_t>(v / 10);
        rem = v % 10;
    }
    return static_cast<uint32_t>(rem);
}

}  // namespace

std::optional<Decimal> Decimal::Parse(std::string_view text) {
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    size_t intDigits = 0, fracDigits = 0;
    bool point = false;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        // A second '.' also ends up here and is refused.
        if (c < '0' || c > '9') return std::nullopt;
        if (!MulAdd(d, static_cast<uint32_t>(c - '0'))) return std::nullopt;
        (point ? fracDigits : intDigits)++;
    }
    if (intDigits == 0 || (point && fracDigits == 0) || fracDigits > kMaxScale) return std::nullopt;
    // "-0.00100" gives mantissa 100, scale 5 and the sign.
    d.scale = static_cast<uint8_t>(fracDigits);
    return d;
}

std::string Decimal::ToString() const {
    Decimal m = *this;
    // Digits come out lowest first and are padded to scale + 1, so one always stands before the
    // point. Mantissa 100 with scale 5 gives 001, padded to 001000, and is written backwards as
    // 0.00100. A zero mantissa yields only padding.
    std::string digits;
    while (m.lo || m.mid || m.hi) digits.push_back(static_cast<char>('0' + DivMod10(m)));
    while (digits.size() <= scale) digits.push_back('0');
    std::string out;
    if (negative) out.push_back('-');
    for (size_t i = digits.size(); i-- > 0;) {
        out.push_back(digits[i]);
        if (i == scale && scale > 0) out.push_back('.');
    }
    return out;
}

}  // namespace engine::nrbf
