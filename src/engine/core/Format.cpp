/*
 * Expands composite patterns into text. Each argument arrives as a FormatArg, a tagged value that
 * remembers which kind it holds, and FormatList scans the pattern once, copying literal text and
 * asking the indexed argument for its text at each item. Padding is applied afterwards, in
 * characters. Any malformed pattern leaves through BadPattern as an exception, so no partial
 * result is returned. Text and custom arguments only point at the caller's data, which must
 * outlive the formatting.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

[[noreturn]] void BadPattern(std::string_view pattern, size_t offset, const std::string& why) {
    throw std::invalid_argument("Format: invalid pattern \"" + std::string(pattern) + "\" at offset " +
                                std::to_string(offset) + ": " + why);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Indices and widths are decimal numbers below one million.
size_t ReadCount(std::string_view pattern, size_t& pos, const char* what) {
    // At least one digit is required, so "{}" and "{0,}" are rejected here.
    if (pos >= pattern.size() || !IsDigit(pattern[pos])) BadPattern(pattern, pos, std::string("expected ") + what);
    size_t value = 0;
    while (pos < pattern.size() && IsDigit(pattern[pos])) {
        value = value * 10 + static_cast<size_t>(pattern[pos++] - '0');
        // Tested after every digit, so value cannot overflow however long the number is: it is at
        // most 999999 before the next digit is added.
        if (value >= 1000000) BadPattern(pattern, pos, std::string(what) + " is too large");
    }
    return value;
}

// Alignment counts characters, not the bytes of their UTF-8 form.
size_t CharacterCount(std::string_view text) {
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted: a two-byte letter such
    // as C3 A9 counts as one.
    return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void SkipSpaces(std::string_view pattern, size_t& pos) {
    while (pos < pattern.size() && pattern[pos] == ' ') ++pos;
}

}  // namespace

namespace detail {

FormatArg FormatArg::Signed(std::int64_t v, int bits) {
    FormatArg a;
    a.kind_ = Kind::Signed;
    a.value_.i = v;
    // The value is widened to 64 bits, so the width of the caller's type travels beside it for
    // FormatInteger.
    a.bits_ = bits;
    return a;
}

FormatArg FormatArg::Unsigned(std::uint64_t v, int bits) {
    FormatArg a;
    a.kind_ = Kind::Unsigned;
    a.value_.u = v;
    a.bits_ = bits;
    return a;
}

FormatArg FormatArg::Single(float v) {
    FormatArg a;
    a.kind_ = Kind::Single;
    a.value_.f = v;
    return a;
}

FormatArg FormatArg::Double(double v) {
    FormatArg a;
    a.kind_ = Kind::Double;
    a.value_.d = v;
    return a;
}

FormatArg FormatArg::Bool(bool v) {
    FormatArg a;
    a.kind_ = Kind::Bool;
    a.value_.b = v;
    return a;
}

FormatArg FormatArg::Text(std::string_view v) {
    FormatArg a;
    a.kind_ = Kind::Text;
    // Only a view is kept; the characters are copied when ToText runs.
    a.text_ = v;
    return a;
}

// The type of the object is erased here, so fn must be the function that casts the pointer back to
// that same type.
FormatArg FormatArg::Custom(const void* object, CustomFn fn) {
    FormatArg a;
    a.kind_ = Kind::Custom;
    a.object_ = object;
    a.custom_ = fn;
    return a;
}

std::string FormatArg::ToText(std::string_view format) const {
    // The kind selects the one union member that was stored; reading another would be undefined.
    switch (kind_) {
        case Kind::Signed: return FormatInteger(value_.i, format, bits_);
        case Kind::Unsigned: return FormatInteger(value_.u, format, bits_);
        case Kind::Single: return FormatNumber(value_.f, format);
        case Kind::Double: return FormatNumber(value_.d, format);
        case Kind::Bool: return value_.b ? "True" : "False";
        case Kind::Custom: return custom_(object_, format);
        case Kind::Text: break;
    }
    return std::string(text_);  // texts take no format
}

// For "{0,6:F2}|" and 0.5 the index is 0, the width 6 and the format "F2"; the text "0.50" has 4
// characters, so two spaces go before it and the result is "  0.50|".
std::string FormatList(std::string_view pattern, std::span<const FormatArg> args) {
    std::string out;
    size_t pos = 0;
    const size_t len = pattern.size();
    for (;;) {
        // Copies literal text up to an item or the end. Doubled braces are consumed as a pair, so
        // the second one is not taken for the start or end of an item.
        while (pos < len) {
            char ch = pattern[pos];
            if (ch == '}') {
                if (pos + 1 < len && pattern[pos + 1] == '}') {
                    out += '}';
                    pos += 2;
                    continue;
                }
                BadPattern(pattern, pos, "'}' without '{' (write \"}}\" for a brace)");
            }
            if (ch == '{') {
                if (pos + 1 < len && pattern[pos + 1] == '{') {
                    out += '{';
                    pos += 2;
                    continue;
                }
                break;
            }
            out += ch;
            ++pos;
        }
        if (pos == len) return out;

        const size_t itemStart = pos++;
        const size_t index = ReadCount(pattern, pos, "an argument index");
        SkipSpaces(pattern, pos);
        size_t width = 0;
        bool leftAlign = false;
        if (pos < len && pattern[pos] == ',') {
            ++pos;
            SkipSpaces(pattern, pos);
            // A minus sign means left alignment and is handled here because ReadCount accepts
            // digits only.
            if (pos < len && pattern[pos] == '-') {
                leftAlign = true;
                ++pos;
            }
            width = ReadCount(pattern, pos, "an alignment");
            SkipSpaces(pattern, pos);
        }
        std::string_view itemFormat;
        if (pos < len && pattern[pos] == ':') {
            const size_t formatStart = ++pos;
            // The format runs to the first '}', spaces included, and braces cannot be escaped
            // inside it. In "{0:F2}}}" the first brace closes the item and the other two print
            // one.
            while (pos < len && pattern[pos] != '}') {
                if (pattern[pos] == '{') BadPattern(pattern, pos, "'{' inside a format item");
                ++pos;
            }
            itemFormat = pattern.substr(formatStart, pos - formatStart);
        }
        if (pos >= len) BadPattern(pattern, itemStart, "'{' is never closed");
        if (pattern[pos] != '}') BadPattern(pattern, pos, "unexpected character in a format item");
        ++pos;
        // Checked only once the item is complete, so a syntax error is reported ahead of a bad
        // index. Arguments that no item uses are not an error.
        if (index >= args.size()) {
            BadPattern(pattern, itemStart,
                       "index " + std::to_string(index) + " is beyond the " + std::to_string(args.size()) + " argument(s)");
        }

        std::string text = args[index].ToText(itemFormat);
        const size_t length = CharacterCount(text);
        // A text longer than the width is kept whole; alignment pads but does not cut.
        if (length < width && !leftAlign) out.append(width - length, ' ');
        out += text;
        if (length < width && leftAlign) out.append(width - length, ' ');
    }
}

}  // namespace detail
}  // namespace engine
