/*
 * Turns text into numbers through std::from_chars, which ignores the locale, after cutting
 * surrounding blanks and one leading plus sign. The whole remaining text must be used up, and out
 * is written only on success, so a caller's default survives a failure.
 */
#include "services/wrenly/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace wrenly::Utils {
namespace {

std::string_view Trim(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\n\r\v\f";
    size_t first = text.find_first_not_of(kBlanks);
    // Blank text becomes an empty view, which the parsers refuse.
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

std::string Quoted(std::string_view text) { return "\"" + std::string(text) + "\""; }

// from_chars takes '-' but not '+'.
std::string_view WithoutPlus(std::string_view text) {
    // The plus stays in front of a second sign, so "+-5" is refused instead of being read as -5.
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
    return text;
}

template <class T>
bool ParseInteger(std::string_view text, T& out, const char* kind, std::string& error) {
    std::string_view t = WithoutPlus(Trim(text));
    T value{};
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value);
    // On overflow, from_chars still moves end past the digits. For 32 bits, "99999999999"
    // therefore passes here and is reported as out of range below, while "99999999999x" is not a
    // whole number.
    if (t.empty() || (ec != std::errc() && ec != std::errc::result_out_of_range) || end != t.data() + t.size()) {
        error = Quoted(text) + " is not a whole number";
        return false;
    }
    if (ec == std::errc::result_out_of_range) {
        error = Quoted(text) + " is outside the range of a " + kind;
        return false;
    }
    out = value;
    return true;
}

}  // namespace

bool NumberText::ParseInt32(std::string_view text, std::int32_t& out, std::string& error) {
    return ParseInteger(text, out, "32-bit whole number", error);
}

bool NumberText::ParseInt64(std::string_view text, std::int64_t& out, std::string& error) {
    return ParseInteger(text, out, "64-bit whole number", error);
}

bool NumberText::ParseDouble(std::string_view text, double& out, std::string& error) {
    std::string_view t = WithoutPlus(Trim(text));
    double value = 0.0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
    if (t.empty() || ec != std::errc() || end != t.data() + t.size()) {
        error = Quoted(text) + (ec == std::errc::result_out_of_range ? " is outside the range of a number"
                                                                     : " is not a number");
        return false;
    }
    // from_chars accepts "inf" and "nan" as valid text, so they have to be refused here.
    if (!std::isfinite(value)) {
        error = Quoted(text) + " is not a finite number";
        return false;
    }
    out = value;
    return true;
}

}  // namespace wrenly::Utils
