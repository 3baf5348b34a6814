#pragma once
// A 128-bit decimal as the stream carries it: a 96-bit unsigned mantissa, a scale of 0..28 decimal
// places and a sign. The stream stores it as invariant text ("-0.00100"); Parse and ToString keep
// that text exactly, trailing zeros included.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine::nrbf {

struct Decimal {
    uint32_t lo = 0, mid = 0, hi = 0;
    uint8_t scale = 0;
    bool negative = false;

    static constexpr int kMaxScale = 28;

    // Accepts an optional '-', one or more digits and an optional '.' with one or more digits.
    // None when the text has another form or the value does not fit.
    static std::optional<Decimal> Parse(std::string_view text);
    std::string ToString() const;

    bool operator==(const Decimal&) const = default;
};

}  // namespace engine::nrbf
