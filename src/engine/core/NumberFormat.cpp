/*
 * Turns numbers into text under a format that is either standard, a letter with optional digits,
 * or a custom pattern of placeholders. Values are mostly turned into Digits first, a decimal digit
 * string with a scale, so rounding and layout work on text and add no floating-point error. The
 * public functions lead to FormatFloating or FormatIntegerValue, which pick the digit source and
 * hand it to General, FormatRounded or FormatCustom. The point and the comma are fixed characters,
 * independent of the locale. Unsuitable standard formats throw std::invalid_argument.
 */
#include "engine/core/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <stdexcept>

namespace engine {
namespace {

// A number as the formatter sees it: 0.d1 d2 d3 ... x 10^scale. The digit string has no trailing
// zeros and is empty for zero.
struct Digits {
    // 12.5 is "125" with scale 2, 1200 is "12" with scale 4, and 0.05 is "5" with scale -1.
    std::string d;
    int scale = 0;
    bool negative = false;
    bool floating = false;  // a floating-point zero keeps its sign ("-0.00"), an integer's does not
};

// Standard format letters with more precision than this are refused rather than allocated.
constexpr int kMaxPrecision = 999;
// Custom formats see a floating-point value through this many significant digits, which hides the
// binary noise a designer does not expect ("0.00" of 2.675 is "2.68").
constexpr int kCustomDigitsDouble = 15;
constexpr int kCustomDigitsSingle = 7;
// Below this many digits before the point, the default text of a value stays in fixed notation.
constexpr int kGeneralDigitsDouble = 15;
constexpr int kGeneralDigitsSingle = 7;

// Marked noreturn because callers end a case or a function with it and return nothing after it.
[[noreturn]] void BadNumberFormat(std::string_view format, std::string_view why) {
    throw std::invalid_argument("FormatNumber: format \"" + std::string(format) + "\" " + std::string(why));
}

// These three know ASCII only. Unlike the <cctype> functions they ignore the locale and accept
// negative char values, which the bytes of UTF-8 text can be.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

void StripTrailingZeros(Digits& n) {
    while (!n.d.empty() && n.d.back() == '0') n.d.pop_back();
    // Gives zero a single form, no digits and scale 0, which later code recognises by d.empty().
    if (n.d.empty()) n.scale = 0;
}

// ---- digit strings -------------------------------------------------------------------------

Digits FromUnsigned(std::uint64_t magnitude, bool negative) {
    // A 64-bit value has at most 20 digits.
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    Digits n;
    n.d.assign(buf, r.ptr);
    // Set before the zeros are stripped, as they count for the size: 1200 has scale 4 and then
    // keeps only "12".
    n.scale = static_cast<int>(n.d.size());
    n.negative = negative && magnitude != 0;
    StripTrailingZeros(n);
    return n;
}

// Reads std::to_chars' scientific text ("1.25e-05", "7e+00") of a non-negative value.
Digits FromScientific(std::string_view text, bool negative) {
    Digits n;
    n.negative = negative;
    n.floating = true;
    size_t e = text.find('e');
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.') n.d += text[i];
    // "1.25e-05" gives the digits "125" and the exponent -5. The text has one digit before the
    // point and Digits has none, so the scale is -5 + 1 = -4.
    size_t expStart = e + 1;
    // std::from_chars accepts a minus sign but not a plus.
    if (expStart < text.size() && text[expStart] == '+') ++expStart;
    int exponent = 0;
    std::from_chars(text.data() + expStart, text.data() + text.size(), exponent);
    if (n.d.empty() || n.d[0] == '0') {
        n.d.clear();
        n.scale = 0;
        return n;
    }
    n.scale = exponent + 1;
    StripTrailingZeros(n);
    return n;
}

// The shortest digits that read back as the same value.
template <typename F>
Digits ShortestDigits(F v) {
    char buf[64];
    // The sign travels apart from the digits, and signbit sees it on -0.0 too. F has to be float
    // for a float: widened to double, 0.1f would need many more digits.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
    return FromScientific({buf, static_cast<size_t>(r.ptr - buf)}, std::signbit(v));
}

// Correctly rounded to this many significant digits.
template <typename F>
Digits SignificantDigits(F v, int count) {
    char buf[64];
    // The precision of to_chars counts the digits after the point, and one more stands before it.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, count - 1);
    return FromScientific({buf, static_cast<size_t>(r.ptr - buf)}, std::signbit(v));
}

// Every digit of the binary value (a double has at most 767 significant ones), so that rounding
// looks at the value itself and not at an already rounded text.
Digits ExactDigits(double v) {
    char buf[800];
    // One digit before the point and 766 after it make up the 767; the buffer also has room for
    // the point and the exponent.
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 766);
    return FromScientific({buf, static_cast<size_t>(r.ptr - buf)}, std::signbit(v));
}

// Keeps the first `pos` digits, rounding half away from zero on the digit that follows.
void RoundAt(Digits& n, int pos) {
    int size = static_cast<int>(n.d.size());
    // pos may be negative, for a value far below the last place kept, or beyond the end. After
    // clamping, i == pos fails for a negative pos, so nothing is rounded up and the value becomes
    // zero.
    int i = std::clamp(pos, 0, size);
    if (i == pos && i < size && n.d[i] >= '5') {
        while (i > 0 && n.d[i - 1] == '9') --i;
        if (i > 0) {
            // The carry has passed the nines, which are cut off below: "1996" kept to 3 digits
            // becomes "2" with the same scale, meaning 0.200.
            ++n.d[i - 1];
        } else {
            // Nothing is left to take the carry, so the number gains a place: 9.97 to two digits
            // goes from "997" with scale 1 to "1" with scale 2, which is 10. It also turns 0.5
            // into 1 when pos is 0.
            ++n.scale;
            n.d = "1";
            i = 1;
        }
    } else {
        while (i > 0 && n.d[i - 1] == '0') --i;
    }
    n.d.resize(i);
    if (i == 0) {
        n.scale = 0;
        if (!n.floating) n.negative = false;
    }
}

// ---- standard formats ----------------------------------------------------------------------

struct Standard {
    char letter = 'G';
    int precision = -1;  // -1: none given
};

// A letter with optional digits is a standard format; anything else is custom (nullopt).
std::optional<Standard> ParseStandard(std::string_view format) {
    // An empty format means G without a precision.
    if (format.empty()) return Standard{};
    if (!IsLetter(format[0])) return std::nullopt;
    Standard s{format[0], -1};
    if (format.size() == 1) return s;
    int precision = 0;
    for (size_t i = 1; i < format.size(); ++i) {
        // "F2" is standard, while "F2x" turns custom here.
        if (!IsDigit(format[i])) return std::nullopt;
        precision = precision * 10 + (format[i] - '0');
        // Tested after each digit, so a long run of digits cannot overflow the int.
        if (precision > kMaxPrecision) BadNumberFormat(format, "asks for too many digits");
    }
    s.precision = precision;
    return s;
}

void AppendExponent(std::string& out, int exponent, char letter, int minDigits, bool positiveSign) {
    out += letter;
    if (exponent < 0) {
        out += '-';
        exponent = -exponent;
    } else if (positiveSign) {
        out += '+';
    }
    std::string digits = std::to_string(exponent);
    // Pads the exponent alone: 5 with three digits and a plus sign is written "E+005".
    if (static_cast<int>(digits.size()) < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

void AppendGrouped(std::string& out, std::string_view integer) {
    size_t first = integer.size() % 3;
    // The first group takes what is left over, as in 1,234,567. A length divisible by three starts
    // with a full group, so no comma comes first.
    if (first == 0) first = 3;
    out += integer.substr(0, first);
    for (size_t i = first; i < integer.size(); i += 3) {
        out += ',';
        out += integer.substr(i, 3);
    }
}

// G: fixed notation unless the exponent is at least maxDigits or below -4.
std::string General(const Digits& n, int maxDigits, char expLetter) {
    std::string out;
    if (n.negative) out += '-';
    int digPos = n.scale;
    bool scientific = false;
    // digPos is the number of digits before the point. 0.0001 has scale -3 and stays fixed,
    // 0.00001 has -4 and becomes "1E-05"; with 15 digits allowed, 1e15 has scale 16 and becomes
    // "1E+15".
    if (digPos > maxDigits || digPos < -3) {
        digPos = 1;
        scientific = true;
    }
    size_t i = 0;
    if (digPos > 0) {
        do {
            // Zeros stand in for the trailing ones that Digits does not keep.
            out += i < n.d.size() ? n.d[i++] : '0';
        } while (--digPos > 0);
    } else {
        out += '0';
    }
    if (i < n.d.size() || digPos < 0) {
        out += '.';
        for (; digPos < 0; ++digPos) out += '0';
        out.append(n.d, i, std::string::npos);
    }
    if (scientific) AppendExponent(out, n.scale - 1, expLetter, 2, true);
    return out;
}

// F, N and P once rounded: the integer digits (grouped for N and P), then `decimals` digits.
std::string Fixed(const Digits& n, int decimals, bool grouped) {
    std::string out;
    if (n.negative) out += '-';
    size_t i = 0;
    if (n.scale > 0) {
        std::string integer;
        for (int k = 0; k < n.scale; ++k) integer += i < n.d.size() ? n.d[i++] : '0';
        if (grouped)
            AppendGrouped(out, integer);
        else
            out += integer;
    } else {
        out += '0';
    }
    if (decimals > 0) {
        out += '.';
        // Zeros between the point and the first digit: 0.05 has scale -1, so one zero comes before
        // the 5. The min stops them at the number of decimals asked for.
        int zeros = n.scale < 0 ? std::min(-n.scale, decimals) : 0;
        out.append(zeros, '0');
        for (int k = zeros; k < decimals; ++k) out += i < n.d.size() ? n.d[i++] : '0';
    }
    return out;
}

std::string Scientific(const Digits& n, int decimals, char letter) {
    std::string out;
    if (n.negative) out += '-';
    size_t i = 0;
    out += n.d.empty() ? '0' : n.d[i++];
    if (decimals > 0) {
        out += '.';
        for (int k = 0; k < decimals; ++k) out += i < n.d.size() ? n.d[i++] : '0';
    }
    // Zero has no first digit to place, so its exponent is written as 0.
    AppendExponent(out, n.d.empty() ? 0 : n.scale - 1, letter, 3, true);
    return out;
}

char ExpLetter(char formatLetter) { return (formatLetter >= 'a' && formatLetter <= 'z') ? 'e' : 'E'; }

// The standard formats that round a digit string: G with a precision, F, N, E and P.
std::string FormatRounded(Digits n, std::string_view format, const Standard& s) {
    int p = s.precision;
    switch (Upper(s.letter)) {
        case 'G':
            // Both callers deal with G without a positive precision themselves, so p is at least
            // 1. 1234 under "G2" keeps "12" with scale 4, and as 4 exceeds 2 it is written
            // "1.2E+03".
            RoundAt(n, p);
            return General(n, p, ExpLetter(s.letter));
        case 'F':
        case 'N':
            if (p < 0) p = 2;
            // RoundAt counts from the first digit, so the digits before the point are added:
            // 12.375 under "F2" keeps 2 + 2 digits, and the 5 after them rounds it to 12.38.
            RoundAt(n, n.scale + p);
            return Fixed(n, p, Upper(s.letter) == 'N');
        case 'E':
            if (p < 0) p = 6;
            RoundAt(n, p + 1);
            return Scientific(n, p, ExpLetter(s.letter));
        case 'P':
            if (p < 0) p = 2;
            // Multiplies by 100 without arithmetic, by moving the point. Zero is left out because
            // its scale must stay 0.
            if (!n.d.empty()) n.scale += 2;
            RoundAt(n, n.scale + p);
            return Fixed(n, p, true) + " %";
        default:
            BadNumberFormat(format, "is not a known standard format");
    }
}

// ---- custom formats ------------------------------------------------------------------------

constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// Start of section 0, 1 (negative) or 2 (zero); an absent or empty section falls back to 0.
size_t FindSection(std::string_view f, int section) {
    if (section == 0) return 0;
    size_t i = 0;
    while (i < f.size()) {
        char ch = f[i++];
        // Quoted and escaped characters are passed over just as ScanSection and FormatCustom do,
        // so a ';' among them does not split sections. The three must agree on this.
        if (ch == '\'' || ch == '"') {
            while (i < f.size() && f[i++] != ch) {
            }
        } else if (ch == '\\') {
            if (i < f.size()) ++i;
        } else if (ch == ';') {
            if (--section != 0) continue;
            // For "0;;z" the negative section is empty and gives 0, while the zero section starts
            // at the 'z'. A real later section cannot start at 0, so FormatCustom can tell the
            // first one by that value.
            return (i < f.size() && f[i] != ';') ? i : 0;
        }
    }
    return 0;
}

// What one section asks for, read before any digit is written.
struct Section {
    int digitCount = 0;      // digit placeholders, before and after the point
    int decimalPos = -1;     // placeholders before the point
    int firstZero = INT_MAX; // index of the first '0'
    int lastZero = 0;        // one past the index of the last '0'
    int scaleAdjust = 0;     // % and ‰ multiply, commas before the point divide
    bool grouped = false;
    bool scientific = false;
};

// Measures the section in one pass. "#,##0.00" has 6 placeholders, decimalPos 4, firstZero 3,
// lastZero 6 and is grouped.
Section ScanSection(std::string_view f, size_t start) {
    Section s;
    int thousandPos = -1, thousandCount = 0;
    size_t i = start;
    while (i < f.size()) {
        char ch = f[i++];
        if (ch == ';') break;
        switch (ch) {
            case '#': ++s.digitCount; break;
            case '0':
                if (s.firstZero == INT_MAX) s.firstZero = s.digitCount;
                s.lastZero = ++s.digitCount;
                break;
            case '.':
                if (s.decimalPos < 0) s.decimalPos = s.digitCount;
                break;
            case ',':
                // What a comma means depends on what follows it: further placeholders make it a
                // request for grouping, the point or the end makes it a division by 1000. Its
                // place is therefore remembered and judged later.
                if (s.digitCount > 0 && s.decimalPos < 0) {
                    if (thousandPos >= 0) {
                        // Adjacent commas form one run and are counted together: "0,," divides by
                        // a million.
                        if (thousandPos == s.digitCount) {
                            ++thousandCount;
                            break;
                        }
                        // The earlier run had placeholders after it, so it was for grouping.
                        s.grouped = true;
                    }
                    thousandPos = s.digitCount;
                    thousandCount = 1;
                }
                break;
            case '%': s.scaleAdjust += 2; break;
            case '\'':
            case '"':
                while (i < f.size() && f[i++] != ch) {
                }
                break;
            case '\\':
                if (i < f.size()) ++i;
                break;
            case 'E':
            case 'e':
                // An E counts as an exponent only before a zero, or before a sign and a zero;
                // otherwise it is plain text.
                if (i < f.size() && (f[i] == '0' || ((f[i] == '+' || f[i] == '-') && i + 1 < f.size() && f[i + 1] == '0'))) {
                    while (++i < f.size() && f[i] == '0') {
                    }
                    s.scientific = true;
                }
                break;
            default:
                // The sign is three bytes in UTF-8; i already stands after the first, so the other
                // two are skipped.
                if (f.substr(i - 1, kPerMille.size()) == kPerMille) {
                    s.scaleAdjust += 3;
                    i += kPerMille.size() - 1;
                }
                break;
        }
    }
    // Without a point, all placeholders belong to the integer part.
    if (s.decimalPos < 0) s.decimalPos = s.digitCount;
    if (thousandPos >= 0) {
        // The last run of commas touches the point, so each takes three powers of ten. "#,##0,"
        // both groups and divides: 1234567 gives "1,235".
        if (thousandPos == s.decimalPos)
            s.scaleAdjust -= thousandCount * 3;
        else
            s.grouped = true;
    }
    return s;
}

std::string FormatCustom(Digits n, std::string_view f) {
    size_t start = FindSection(f, n.d.empty() ? 2 : n.negative ? 1 : 0);
    Section s;
    // Runs a second time when rounding leaves nothing: 0.001 under "0.00;(0.00);none" starts in
    // the first section and ends in the third. The second pass finds no digits and leaves at once.
    for (;;) {
        s = ScanSection(f, start);
        if (n.d.empty()) {
            if (!n.floating) n.negative = false;
            n.scale = 0;
            break;
        }
        n.scale += s.scaleAdjust;
        // In scientific notation each placeholder is one significant digit. Otherwise the integer
        // digits are all kept, plus one per placeholder after the point: 1234.567 under "0.0"
        // keeps 4 + 2 - 1 = 5 digits, giving 1234.6.
        RoundAt(n, s.scientific ? s.digitCount : n.scale + s.digitCount - s.decimalPos);
        if (!n.d.empty()) break;
        size_t zero = FindSection(f, 2);
        if (zero == start) break;
        start = zero;  // rounded to zero: the zero section decides, read afresh
    }

    // Positions count digits before the point (1 = units), fractional ones are <= 0.
    const int first = s.firstZero < s.decimalPos ? s.decimalPos - s.firstZero : 0;
    // first and last bound the zeros that must be written. "00.0#" gives first = 2 and last = -1,
    // so positions 2, 1 and 0 are filled even without a digit, while -1 is not.
    const int last = s.lastZero > s.decimalPos ? s.decimalPos - s.lastZero : 0;
    // The position of the next digit to write, counted down by one for each placeholder or surplus
    // digit.
    int digPos = s.scientific ? s.decimalPos : std::max(n.scale, s.decimalPos);
    int adjust = s.scientific ? 0 : n.scale - s.decimalPos;  // > 0: more integer digits than placeholders
    // The highest position that holds a written digit, so that no comma comes before the number:
    // 12 under "#,###" gives a limit of 2 and no comma.
    const int groupLimit = s.grouped ? std::max(first, digPos + std::min(adjust, 0)) : 0;
    bool scientific = s.scientific;
    bool decimalWritten = false;
    size_t di = 0;
    std::string out;

    auto emitDigit = [&](char c) {
        out += c;
        // digPos still belongs to the digit just written. In 1234 the 1 is at position 4 with
        // three digits to its right, so a comma follows.
        if (s.grouped && digPos > 1 && (digPos - 1) % 3 == 0 && digPos - 1 < groupLimit) out += ',';
    };

    size_t i = start;
    while (i < f.size()) {
        char ch = f[i++];
        if (ch == ';') break;
        // The point triggers this too, for patterns with no placeholder before it: 12.5 under
        // ".00" gives "12.50".
        if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
            // The first placeholder takes every integer digit the format has no room for.
            for (; adjust > 0; --adjust, --digPos) emitDigit(di < n.d.size() ? n.d[di++] : '0');
        }
        switch (ch) {
            case '#':
            case '0': {
                char c = 0;
                // The placeholder lies left of the value's first digit. 7 under "#00" has adjust
                // -2: the '#' writes nothing, the first '0' writes a zero and the second takes the
                // 7. Zero under "#" comes out as empty text.
                if (adjust < 0) {
                    ++adjust;
                    c = digPos <= first ? '0' : 0;
                } else {
                    // Once the value's digits run out, zeros continue as far as the last '0' of
                    // the pattern and later '#' write nothing.
                    c = di < n.d.size() ? n.d[di++] : (digPos > last ? '0' : 0);
                }
                if (c) emitDigit(c);
                --digPos;
                break;
            }
            case '.':
                // digPos reaches 0 right after the last integer placeholder; a point met
                // elsewhere, or a second one, is ignored.
                if (digPos != 0 || decimalWritten) break;
                // Written only when a digit will follow: 5 under "0.##" gives "5", without a
                // trailing point.
                if (last < 0 || (s.decimalPos < s.digitCount && di < n.d.size())) {
                    out += '.';
                    decimalWritten = true;
                }
                break;
            case '%': out += '%'; break;
            // Commas did their work in ScanSection and leave no text of their own.
            case ',': break;
            case '\'':
            case '"':
                while (i < f.size() && f[i] != ch) out += f[i++];
                // Steps over the closing quote; text with no closing quote runs to the end of the
                // pattern.
                if (i < f.size()) ++i;
                break;
            case '\\':
                if (i < f.size()) out += f[i++];
                break;
            case 'E':
            case 'e': {
                // The section has no exponent, or it was already written, so this one is copied as
                // plain text.
                if (!scientific) {
                    out += ch;
                    if (i < f.size() && (f[i] == '+' || f[i] == '-')) out += f[i++];
                    while (i < f.size() && f[i] == '0') out += f[i++];
                    break;
                }
                bool positiveSign = false;
                int minDigits = 0;
                if (i < f.size() && f[i] == '0') {
                    // The loop below first steps over f[i]. Here that is already a zero and has to
                    // be counted now; after a sign, the count starts at 0.
                    minDigits = 1;
                } else if (i + 1 < f.size() && (f[i] == '+' || f[i] == '-') && f[i + 1] == '0') {
                    positiveSign = f[i] == '+';
                } else {
                    out += ch;
                    break;
                }
                while (++i < f.size() && f[i] == '0') ++minDigits;
                // 12345 under "0.00E+00" has scale 5 and one placeholder before the point, so the
                // exponent is 4 and the text "1.23E+04". The min caps the padding, however many
                // zeros the pattern has.
                AppendExponent(out, n.d.empty() ? 0 : n.scale - s.decimalPos, ch, std::min(minDigits, 10), positiveSign);
                scientific = false;
                break;
            }
            default:
                if (f.substr(i - 1, kPerMille.size()) == kPerMille) {
                    out += kPerMille;
                    i += kPerMille.size() - 1;
                } else {
                    out += ch;
                }
                break;
        }
    }
    // One section: the sign is the format's to add. With a negative section, that section has it.
    if (n.negative && start == 0 && (!out.empty() || n.scale != 0)) out.insert(0, 1, '-');
    return out;
}

// ---- by kind of value ----------------------------------------------------------------------

std::string FormatFloating(double v, bool single, std::string_view format) {
    // Handled before the format is read, since to_chars would give text without digits or
    // exponent, which FromScientific cannot take apart.
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    auto s = ParseStandard(format);
    if (!s) {
        // A single value was widened from float, so the cast back gives the original number.
        return FormatCustom(single ? SignificantDigits(static_cast<float>(v), kCustomDigitsSingle)
                                   : SignificantDigits(v, kCustomDigitsDouble),
                            format);
    }
    char letter = Upper(s->letter);
    if (letter == 'R' || (letter == 'G' && s->precision <= 0)) {
        Digits n = single ? ShortestDigits(static_cast<float>(v)) : ShortestDigits(v);
        // A value that needs more digits than the usual limit raises it: 1234567890123456 has 16
        // and is still written in full, while 1e15 has one digit and turns scientific.
        int maxDigits = std::max(static_cast<int>(n.d.size()), single ? kGeneralDigitsSingle : kGeneralDigitsDouble);
        return General(n, maxDigits, ExpLetter(s->letter));
    }
    // Refused here for the clearer message; other unknown letters are refused in FormatRounded.
    if (letter == 'D' || letter == 'X') BadNumberFormat(format, "takes only integers");
    // Rounds from the exact value: 2.675 is stored slightly below that, so "F2" gives 2.67 where
    // the custom "0.00" gives 2.68.
    return FormatRounded(ExactDigits(v), format, *s);
}

std::string FormatIntegerValue(std::uint64_t magnitude, bool negative, int bits, std::string_view format) {
    auto s = ParseStandard(format);
    if (!s) return FormatCustom(FromUnsigned(magnitude, negative), format);
    int p = s->precision;
    switch (Upper(s->letter)) {
        case 'G':
            // With a precision, G rounds to significant digits as it does for floating-point
            // values.
            if (p > 0) break;
            [[fallthrough]];
        case 'D': {
            std::string digits = std::to_string(magnitude);
            std::string out = negative ? "-" : "";
            // The precision counts digits without the sign: -42 under "D5" is "-00042".
            if (static_cast<int>(digits.size()) < p) out.append(p - digits.size(), '0');
            return out + digits;
        }
        case 'X': {
            std::uint64_t raw = negative ? ~magnitude + 1 : magnitude;  // two's complement of the type
            // Cuts the value to the width of its type: -1 with 32 bits gives FFFFFFFF, not sixteen
            // F. A shift by 64 would be undefined, hence the test.
            if (bits < 64) raw &= (std::uint64_t{1} << bits) - 1;
            char buf[17];
            auto r = std::to_chars(buf, buf + sizeof buf, raw, 16);
            std::string digits(buf, r.ptr);
            // to_chars writes lower case, which a format letter 'x' keeps.
            if (s->letter == 'X') std::transform(digits.begin(), digits.end(), digits.begin(), Upper);
            std::string out;
            if (static_cast<int>(digits.size()) < p) out.append(p - digits.size(), '0');
            return out + digits;
        }
        case 'R': BadNumberFormat(format, "takes only floating-point values");
        default: break;
    }
    return FormatRounded(FromUnsigned(magnitude, negative), format, *s);
}

}  // namespace

// The empty format selects the shortest text that reads back as the same value; the flag makes
// that a float's, so 0.1f gives "0.1".
std::string ToString(float value) { return FormatFloating(value, true, {}); }
std::string ToString(double value) { return FormatFloating(value, false, {}); }

std::string FormatNumber(double value, std::string_view format) { return FormatFloating(value, false, format); }
std::string FormatNumber(float value, std::string_view format) { return FormatFloating(value, true, format); }

std::string FormatInteger(std::int64_t value, std::string_view format, int bits) {
    // Negated as unsigned, because the smallest int64 has no positive counterpart in its own type
    // and -value would overflow.
    std::uint64_t magnitude = value < 0 ? ~static_cast<std::uint64_t>(value) + 1 : static_cast<std::uint64_t>(value);
    return FormatIntegerValue(magnitude, value < 0, bits, format);
}

std::string FormatInteger(std::uint64_t value, std::string_view format, int bits) {
    return FormatIntegerValue(value, false, bits, format);
}

}  // namespace engine
