#pragma once
// Numbers as text, by the invariant culture's rules and independent of the process locale:
//   FormatNumber(12345, "N0")  -> "12,345"
//   FormatNumber(0.125, "F2")  -> "0.13"
//   ToString(0.1f)             -> "0.1"
// Standard formats are a letter and an optional precision (F, N, D, G, R, P, X, E); anything else is
// a custom format built from 0 # . , % ‰ E0 'literal' "literal" \c, with up to three sections
// (positive;negative;zero) separated by ';'.
//
// Rounding: standard formats round the exact binary value, halves away from zero (0.125 -> "0.13",
// 2.675 -> "2.67" since that double lies just below 2.675). Custom formats first take 15 (double)
// or 7 (float) significant digits, then round halves away from zero ("0.00" of 2.675 -> "2.68").

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// The default text of a floating-point value: the shortest text that reads back as the same value,
// in exponent form below 1E-05 and from 1E+07 (float) or 1E+15 (double) up: "0.1", "1E-05", "-0".
std::string ToString(float value);
std::string ToString(double value);

// value.ToString(format). An empty format is the default text. A format the value's kind does not
// take (D or X on a floating-point value, an unknown standard letter) throws std::invalid_argument.
std::string FormatNumber(double value, std::string_view format);
std::string FormatNumber(float value, std::string_view format);
std::string FormatInteger(std::int64_t value, std::string_view format, int bits = 64);
std::string FormatInteger(std::uint64_t value, std::string_view format, int bits = 64);

template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
std::string FormatNumber(T value, std::string_view format) {
    constexpr int bits = static_cast<int>(sizeof(T) * 8);
    if constexpr (std::is_signed_v<T>)
        return FormatInteger(static_cast<std::int64_t>(value), format, bits);
    else
        return FormatInteger(static_cast<std::uint64_t>(value), format, bits);
}

}  // namespace engine
