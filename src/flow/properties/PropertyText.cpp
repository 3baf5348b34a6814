/*
 * Turns property values into text and back. ParseNumber first breaks a number down into sign,
 * significant digits and decimal exponent, and TryReadInteger and TryReadFloat each convert that
 * form, so both accept the same spellings. The plain Read functions wrap the Try ones and put zero
 * or false in place of a failure. WriteFloat goes the other way, from rounded digits and an
 * exponent to plain or scientific notation. No state is kept between calls.
 */
#include "flow/properties/PropertyText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace Game::Gameplay::Common {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// A number as written: its significant digits, where the decimal point falls among them, and its sign.
struct NumberText {
    bool negative = false;
    std::string digits;  // integer digits then fraction digits, no leading zeros kept
    // "12.50" becomes digits 125 with pointAt 2, and "0.05" becomes digits 5 with pointAt -1. Zero
    // has no digits, which both converters test first.
    int64_t pointAt = 0; // the value is 0.digits * 10^pointAt
};

constexpr std::string_view kCurrency = "\xC2\xA4";  // the invariant currency sign

// The sign takes two bytes in UTF-8, so its whole length is removed, not one character.
bool TakeCurrency(std::string_view& s, bool front) {
    if (front ? s.starts_with(kCurrency) : s.ends_with(kCurrency)) {
        front ? s.remove_prefix(kCurrency.size()) : s.remove_suffix(kCurrency.size());
        return true;
    }
    return false;
}

// Every number style of the invariant culture: white space, a leading or trailing sign or
// parentheses, group separators, a decimal point, an exponent, the currency sign.
std::optional<NumberText> ParseNumber(std::string_view text) {
    std::string_view s = Trim(text);
    NumberText n;
    bool signSeen = false;
    bool parens = false;
    if (!s.empty() && s.front() == '(' ) { parens = true; s.remove_prefix(1); s = Trim(s); }
    if (parens) {
        if (s.empty() || s.back() != ')') return std::nullopt;
        s.remove_suffix(1);
        s = Trim(s);
        // Parentheses mean negative, so "(5)" is -5. They count as the sign, which leaves the
        // minus in "(-5)" unread and makes that text fail.
        n.negative = true;
        signSeen = true;
    }
    // Takes at most one sign from either end: "5-" is -5, but in "-5-" the second minus stays
    // behind and the text is refused.
    auto takeSign = [&](bool front) {
        if (s.empty() || signSeen) return;
        char c = front ? s.front() : s.back();
        if (c != '+' && c != '-') return;
        n.negative = c == '-';
        signSeen = true;
        front ? s.remove_prefix(1) : s.remove_suffix(1);
        s = Trim(s);
    };
    // The sign and the currency sign may stand either side of each other.
    takeSign(true);
    if (TakeCurrency(s, true)) { s = Trim(s); takeSign(true); }
    takeSign(false);
    if (TakeCurrency(s, false)) { s = Trim(s); takeSign(false); }

    size_t i = 0;
    bool anyDigit = false;
    int64_t integerDigits = 0;
    auto addDigit = [&](char c, bool fraction) {
        anyDigit = true;
        // Zeros before the first significant digit are not stored, yet they count as digits seen,
        // so "0" still parses.
        if (n.digits.empty() && c == '0') {
            if (fraction) --n.pointAt;  // 0.05: the leading zero after the point moves the point
            return;
        }
        n.digits.push_back(c);
        if (!fraction) ++integerDigits;
    };
    // Commas are skipped wherever they stand after the first integer digit, without checking
    // groups of three: "1,000" is 1000 and "1,2" is 12.
    for (; i < s.size(); ++i) {
        char c = s[i];
        if (c >= '0' && c <= '9') addDigit(c, false);
        else if (c == ',' && anyDigit) continue;
        else break;
    }
    if (i < s.size() && s[i] == '.') {
        for (++i; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) addDigit(s[i], true);
    }
    if (!anyDigit) return std::nullopt;
    int64_t exponent = 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        bool expNegative = false;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) expNegative = s[i++] == '-';
        size_t start = i;
        // All exponent digits are consumed, but the number stops growing once it reaches 100000,
        // so a very long exponent cannot overflow.
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i)
            if (exponent < 100000) exponent = exponent * 10 + (s[i] - '0');
        if (i == start) return std::nullopt;
        if (expNegative) exponent = -exponent;
    }
    // Anything left over refuses the whole text, so "12px" does not read as 12.
    if (i != s.size()) return std::nullopt;
    // For "1.5e3" one integer digit and exponent 3 give pointAt 4, and 0.15 * 10^4 is 1500.
    n.pointAt += integerDigits + exponent;
    while (!n.digits.empty() && n.digits.back() == '0') n.digits.pop_back();
    if (n.digits.empty()) n.pointAt = 0;
    return n;
}

}  // namespace

int32_t PropertyText::ReadInteger(std::string_view text) { return TryReadInteger(text).value_or(0); }
float PropertyText::ReadFloat(std::string_view text) { return TryReadFloat(text).value_or(0.0f); }
bool PropertyText::ReadBoolean(std::string_view text) { return TryReadBoolean(text).value_or(false); }

std::optional<int32_t> PropertyText::TryReadInteger(std::string_view text) {
    std::optional<NumberText> n = ParseNumber(text);
    if (!n) return std::nullopt;
    if (n->digits.empty()) return 0;
    // Only a whole number reads: "2.0" is 2, "1.5" does not parse.
    if (n->pointAt < static_cast<int64_t>(n->digits.size()) || n->pointAt > 10) return std::nullopt;
    // Places beyond the stored digits are filled with zeros: "1e3" has digit 1 and pointAt 4,
    // giving 1000. At most ten places get here, which 64 bits hold easily, so the int32 range can
    // be tested after the sign is applied.
    int64_t value = 0;
    for (int64_t k = 0; k < n->pointAt; ++k)
        value = value * 10 + (k < static_cast<int64_t>(n->digits.size()) ? n->digits[k] - '0' : 0);
    if (n->negative) value = -value;
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::optional<float> PropertyText::TryReadFloat(std::string_view text) {
    std::optional<NumberText> n = ParseNumber(text);
    if (!n) return std::nullopt;
    if (n->digits.empty()) return 0.0f;
    if (n->pointAt > 60) return std::nullopt;  // far beyond a float: does not parse
    // The smallest float is about 1.4e-45, so a value this small can only round to zero; its sign
    // is kept.
    if (n->pointAt < -80) return n->negative ? -0.0f : 0.0f;
    // Rebuilds a plain form that from_chars accepts, without the separators, currency or outer
    // signs it would stop at: "1,234.5" becomes "0.12345e4".
    std::string canonical = "0." + n->digits + "e" + std::to_string(n->pointAt);
    float value = 0.0f;
    auto [end, error] = std::from_chars(canonical.data(), canonical.data() + canonical.size(), value);
    (void)end;
    if (error == std::errc::result_out_of_range) {
        // Too small rounds to zero; too large is no float.
        if (n->pointAt > 0) return std::nullopt;
        value = 0.0f;
    } else if (error != std::errc()) {
        return std::nullopt;
    }
    if (!std::isfinite(value)) return std::nullopt;
    return n->negative ? -value : value;
}

std::optional<bool> PropertyText::TryReadBoolean(std::string_view text) {
    std::string_view s = Trim(text);
    // Setting bit 0x20 lowers an ASCII capital, so the word compared with must be given in lower
    // case.
    auto is = [s](std::string_view word) {
        if (s.size() != word.size()) return false;
        for (size_t i = 0; i < s.size(); ++i)
            if ((s[i] | 0x20) != word[i]) return false;
        return true;
    };
    if (is("true")) return true;
    if (is("false")) return false;
    return std::nullopt;
}

std::string PropertyText::WriteInteger(int32_t value) { return std::to_string(value); }

std::string PropertyText::WriteBoolean(bool value) { return value ? "True" : "False"; }

std::string PropertyText::WriteFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Negative zero compares equal to zero and is written without its sign.
    if (value == 0.0f) return "0";
    // Seven significant digits, rounded once from the float's exact value.
    char buffer[32];
    // Scientific form separates digits from exponent: 1200 gives "1.200000e+03", which is reduced
    // to digits 12 and exponent 3.
    std::snprintf(buffer, sizeof buffer, "%.6e", static_cast<double>(value));
    std::string_view s(buffer);
    bool negative = s.front() == '-';
    if (negative) s.remove_prefix(1);
    size_t e = s.find('e');
    std::string digits;
    for (char c : s.substr(0, e))
        if (c != '.') digits.push_back(c);
    int exponent = std::stoi(std::string(s.substr(e + 1)));
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    // Exponents -4 to 6 are written plainly and the rest scientifically: 0.0001 stays "0.0001",
    // while 0.00001 becomes "1E-05".
    if (exponent <= -5 || exponent >= 7) {
        out += digits.substr(0, 1);
        if (digits.size() > 1) out += "." + digits.substr(1);
        char exp[16];
        std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        return out + exp;
    }
    // For 0.05 the exponent is -2, so one zero goes between the point and the digit 5.
    if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    // The exponent plus one is the count of integer digits: 1200 pads 12 to four places, and 12.5
    // splits 125 after two.
    size_t whole = static_cast<size_t>(exponent) + 1;
    if (digits.size() <= whole) return out + digits + std::string(whole - digits.size(), '0');
    return out + digits.substr(0, whole) + "." + digits.substr(whole);
}

}  // namespace Game::Gameplay::Common
