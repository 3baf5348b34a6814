/*
 * Pins the exact text produced by FormatNumber, ToString and Format, whose patterns follow .NET
 * format strings under the invariant culture. A table of value, format and expected text covers
 * the numbers and runs twice, once as the process starts and once under a locale with a decimal
 * comma, so any use of the locale shows up. The other cases cover integer widths, refused formats,
 * whole patterns with items and braces, and types that bring their own ToString.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <cmath>
#include <cstdint>
#include <limits>
#include <locale>
#include <stdexcept>
#include <string>
#include <variant>

namespace {

using engine::Format;
using engine::FormatNumber;

// The variant keeps the type of each value, because the text depends on it: 1e7f gives "1E+07"
// with G, while the double 1e14 is written out in full. A literal such as 7 becomes the 64-bit
// integer, as the variant does not accept a narrowing conversion to double or float.
struct NumberCase {
    std::variant<std::int64_t, double, float> value;
    const char* format;
    const char* expected;
};

// visit passes on the held type itself, so a float is formatted as a float and not widened to
// double first.
std::string Apply(const NumberCase& c) {
    return std::visit([&](auto v) { return FormatNumber(v, c.format); }, c.value);
}

// to_string prints six decimals, so 5e-324 appears as 0.000000; the format beside it helps to find
// the row.
std::string Describe(const NumberCase& c) {
    return std::visit([&](auto v) { return std::to_string(v); }, c.value) + " with \"" + c.format + "\"";
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The same number can differ between kinds of format. 2.675 is stored slightly below the half, so
// F2 gives 2.67, but "0.00" first rounds it to 15 digits, which restores the half, and gives 2.68.
// Each comma after the last digit place divides by 1000: 1234567890 with "0,," becomes 1234.56...
// and then 1235. Sections are chosen after rounding, so 0.001 with "0.0" counts as zero and takes
// the third one. An empty second section falls back to the first with a minus sign: "#;" turns -5
// into "-5".
const NumberCase kNumberCases[] = {
    // F2 (the mixer overlay) and its rounding: the binary value decides, exact halves go away from 0.
    {0.5f, "F2", "0.50"},
    {-6.0206f, "F2", "-6.02"},
    {1.0, "F2", "1.00"},
    {0.125, "F2", "0.13"},
    {-0.125, "F2", "-0.13"},
    {2.675, "F2", "2.67"},  // 2.67499999...
    {0.005, "F2", "0.01"},  // 0.00500000000000000010...
    {1.005, "F2", "1.00"},  // 1.00499999999999989...
    {2.675f, "F2", "2.67"},
    {0.1f, "F2", "0.10"},
    {-0.001, "F2", "-0.00"},
    {0.0, "F2", "0.00"},
    {123456.789, "F2", "123456.79"},
    {1e21, "F2", "1000000000000000000000.00"},
    {9.995, "F2", "9.99"},
    {9.9951, "F2", "10.00"},
    {2.5, "F0", "3"},
    {1.5, "F0", "2"},
    {-2.5, "F0", "-3"},
    {0.49999999999999994, "F0", "0"},
    {0.25, "F1", "0.3"},
    {0.35, "F1", "0.3"},  // 0.34999999999999997...
    {1.23456, "F", "1.23"},
    {7, "F2", "7.00"},
    {-7, "F1", "-7.0"},
    // Two-digit fields of the timer text.
    {5, "00", "05"},
    {0, "00", "00"},
    {59, "00", "59"},
    {123, "00", "123"},
    {-5, "00", "-05"},
    {5.7f, "00", "06"},
    {59.5f, "00", "60"},
    // N0 and N: grouping by three, halves away from zero.
    {12345, "N0", "12,345"},
    {999, "N0", "999"},
    {1000, "N0", "1,000"},
    {0, "N0", "0"},
    {-1234567, "N0", "-1,234,567"},
    {1234567890123, "N0", "1,234,567,890,123"},
    {std::numeric_limits<std::int64_t>::min(), "N0", "-9,223,372,036,854,775,808"},
    {12345.5, "N0", "12,346"},
    {-0.4, "N0", "-0"},
    {1234.5678, "N2", "1,234.57"},
    {12345, "N", "12,345.00"},
    {0.5, "N1", "0.5"},
    // D and X take integers only.
    {5, "D2", "05"},
    {-5, "D2", "-05"},
    {123, "D2", "123"},
    {0, "D", "0"},
    {255, "X", "FF"},
    {255, "x", "ff"},
    {255, "X4", "00FF"},
    {-1, "X", "FFFFFFFFFFFFFFFF"},
    // G / default text: shortest round trip; exponent form below 1E-05 and from 1E+15 (double) or
    // 1E+07 (float).
    {0.1, "G", "0.1"},
    {1e-5, "G", "1E-05"},
    {0.0001, "", "0.0001"},
    {1e20, "G", "1E+20"},
    {1e15, "G", "1E+15"},
    {1e14, "G", "100000000000000"},
    {123.456, "G", "123.456"},
    {-60.0, "G", "-60"},
    {-0.0, "G", "-0"},
    {std::numeric_limits<double>::max(), "G", "1.7976931348623157E+308"},
    {5e-324, "G", "5E-324"},
    {0.1f, "G", "0.1"},
    {1e7f, "G", "1E+07"},
    {1e6f, "G", "1000000"},
    {15000000.0f, "G", "1.5E+07"},
    {16777216.0f, "G", "16777216"},
    {1.0f / 3.0f, "G", "0.33333334"},
    {0.00001f, "G", "1E-05"},
    {1e-5, "g", "1e-05"},
    {0.1, "R", "0.1"},
    {0.1f, "R", "0.1"},
    // G with a precision: at most that many significant digits.
    {1.0f / 3.0f, "G7", "0.3333333"},
    {2.0f, "G7", "2"},
    {0.5f, "G7", "0.5"},
    {0.00001f, "G7", "1E-05"},
    {12345, "G3", "1.23E+04"},
    {12345, "G", "12345"},
    {1234.5, "g3", "1.23e+03"},
    {0.0001234, "G3", "0.000123"},
    {0.1, "G17", "0.10000000000000001"},
    // P: times 100, grouped, " %" (the invariant culture's pattern).
    {0.5, "P", "50.00 %"},
    {-0.1234, "P", "-12.34 %"},
    {0.125, "P0", "13 %"},
    {12.3456, "P1", "1,234.6 %"},
    // E: three exponent digits at least.
    {1234.5678, "E", "1.234568E+003"},
    {0.000123, "e2", "1.23e-004"},
    {0.0, "E", "0.000000E+000"},
    {-5, "E1", "-5.0E+000"},
    // Custom formats: floating-point values are seen through 15 (double) or 7 (float) digits first.
    {2.675, "0.00", "2.68"},
    {2.25, "0.0", "2.3"},
    {1234567.891, "#,##0.00", "1,234,567.89"},
    {5, "#,##0", "5"},
    {1234567, "#,##0", "1,234,567"},
    {1234567890, "0,,", "1235"},
    {0, "#", ""},
    {1.5, "0.##", "1.5"},
    {1.0, "0.##", "1"},
    {3.14159, "00.00", "03.14"},
    {0.25, "0%", "25%"},
    {0.0025, "0.0\xE2\x80\xB0", "2.5\xE2\x80\xB0"},
    {7, "'#'0", "#7"},
    {7, "\"v\"0", "v7"},
    {7, "\\#0", "#7"},
    {7, "0 pts", "7 pts"},
    {1234.5678, "0.00E+00", "1.23E+03"},
    {0.000123, "0.0e0", "1.2e-4"},
    {-5, "#;(#);zero", "(5)"},
    {5, "#;(#);zero", "5"},
    {0, "#;(#);zero", "zero"},
    {0.001, "0.0;(0.0);zero", "zero"},
    {-5, "#;", "-5"},
    {-0.1, "0", "-0"},
    // Non-finite values have fixed texts whatever the format.
    {kNaN, "F2", "NaN"},
    {kInf, "G", "Infinity"},
    {-kInf, "N0", "-Infinity"},
    {kNaN, "0.00", "NaN"},
};

// Uses EXPECT, so one run reports every failing row.
void ExpectNumberTable() {
    for (const auto& c : kNumberCases) EXPECT_EQ(Apply(c), c.expected) << Describe(c);
}

TEST(FormatNumberTest, MatchesTheInvariantCultureTable) { ExpectNumberTable(); }

// X shows the two's complement at the argument's own width: -1 has eight digits as a 32-bit value
// and two as a signed char, while the table's 64-bit -1 has sixteen. Widening the argument first
// would change the text. The largest unsigned value must not pass through a signed type either, or
// it would print as -1.
TEST(FormatNumberTest, IntegerWidthsKeepTheirOwnTwosComplement) {
    EXPECT_EQ(FormatNumber(std::int32_t{-1}, "X"), "FFFFFFFF");
    EXPECT_EQ(FormatNumber(static_cast<signed char>(-1), "X"), "FF");
    EXPECT_EQ(FormatNumber(std::numeric_limits<std::uint64_t>::max(), "N0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(FormatNumber(std::uint16_t{65535}, "x"), "ffff");
}

TEST(FormatNumberTest, DefaultTextOfFloats) {
    EXPECT_EQ(engine::ToString(0.1f), "0.1");
    EXPECT_EQ(engine::ToString(1e-5), "1E-05");
    EXPECT_EQ(engine::ToString(1e20), "1E+20");
    EXPECT_EQ(engine::ToString(-1.5f), "-1.5");
    EXPECT_EQ(engine::ToString(100.0f), "100");
    // The nearest float is 123456792; eight digits are enough to tell it from its neighbours.
    EXPECT_EQ(engine::ToString(123456789.0f), "1.2345679E+08");
}

// D and X refuse fractions, R refuses integers, and Q and Z1 are no known formats.
TEST(FormatNumberTest, FormatsAValueKindCannotTakeAreRefused) {
    struct Bad {
        std::variant<std::int64_t, double> value;
        const char* format;
    };
    const Bad cases[] = {{1.5, "D2"}, {1.5, "X"}, {std::int64_t{3}, "R"}, {std::int64_t{3}, "Q"}, {1.5, "Z1"}};
    for (const auto& c : cases) {
        try {
            std::visit([&](auto v) { FormatNumber(v, c.format); }, c.value);
            // Reached only if nothing was thrown; the loop still goes on to the next case.
            ADD_FAILURE() << "no exception for \"" << c.format << "\"";
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.format), std::string::npos) << e.what();
        }
    }
}

// The game's own patterns, with the arguments it fills them with.
TEST(FormatTest, FillsTheGamesPatterns) {
    EXPECT_EQ(Format("Linear: {0:F2}, Muted: {1}, mixer volume(dB): {2:F2}", 0.5f, false, -6.0206f),
              "Linear: 0.50, Muted: False, mixer volume(dB): -6.02");
    EXPECT_EQ(Format("{0:00}:{1:00}:{2:00}", 1, 5, 9), "01:05:09");
    EXPECT_EQ(Format("{0:00}:{1:00}", 12, 0), "12:00");
    EXPECT_EQ(Format("Loading {0}/100", 90), "Loading 90/100");
    EXPECT_EQ(Format("{0} - {1}", 2, 3), "2 - 3");
    EXPECT_EQ(Format(" ({0} KB)", 12L), " (12 KB)");
    EXPECT_EQ(Format("{0}{1}{2}", "Score: ", 1500, std::string(" pts")), "Score: 1500 pts");
    EXPECT_EQ(Format("{0}x", 3), "3x");
    EXPECT_EQ(Format("{0}_{1}", std::string_view("QTools.Modules.ScriptableValues.IntPersistentValue"), "Coins"),
              "QTools.Modules.ScriptableValues.IntPersistentValue_Coins");
    EXPECT_EQ(Format("<line-height={0}%>{1}</line-height>", 130, "Hi"), "<line-height=130%>Hi</line-height>");
}

// Brings its own texts: one overload for a bare item such as {0} and one that receives the format
// of an item such as {0:F1}. Format finds both through the namespace of the argument.
struct Meters {
    float value;
};
std::string ToString(const Meters& m) { return engine::ToString(m.value) + " m"; }
std::string ToString(const Meters& m, std::string_view format) { return FormatNumber(m.value, format) + " meters"; }

// Has only the overload without a format, so the F3 in {0:F3} is ignored and the text stays "#4".
struct Tagged {
    int id;
};
std::string ToString(const Tagged& t) { return "#" + std::to_string(t.id); }

TEST(FormatTest, ArgumentKindsAndItemSyntax) {
    EXPECT_EQ(Format("{0} {1}", true, false), "True False");
    EXPECT_EQ(Format("{0}{1}", 'a', 'b'), "ab");
    EXPECT_EQ(Format("{0} {1}", 0.1f, 1e-5), "0.1 1E-05");
    EXPECT_EQ(Format("{1}{0}{1}", "a", "b"), "bab");
    // Doubled braces stand for single ones: "{{{0}}}" is read as "{{", "{0}" and "}}", which gives
    // "{5}".
    EXPECT_EQ(Format("{{{0}}} {{}}", 5), "{5} {}");
    // A positive width pads on the left and a negative one on the right. The format is applied
    // first: 7 becomes "07" and is then padded to four. A text longer than its width is never cut.
    EXPECT_EQ(Format("[{0,5}] [{0,-5}] [{1,4:00}] [{0,1}]", "ab", 7), "[   ab] [ab   ] [  07] [ab]");
    EXPECT_EQ(Format("[{0 , 3}]", 1), "[  1]");
    EXPECT_EQ(Format("[{0,3}]", "\xC3\xA9"), "[  \xC3\xA9]");  // one character, two bytes
    EXPECT_EQ(Format("{0:F2}", "text"), "text");                // texts take no format
    // A null C string prints as nothing.
    EXPECT_EQ(Format("{0}", static_cast<const char*>(nullptr)), "");
    EXPECT_EQ(Format("{0:N0}", std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615");
    EXPECT_EQ(Format("{0} / {0:F1}", Meters{2.5f}), "2.5 m / 2.5 meters");
    EXPECT_EQ(Format("{0:F3}", Tagged{4}), "#4");
    EXPECT_EQ(Format("no items"), "no items");
}

TEST(FormatTest, BadPatternsThrowNamingThePattern) {
    // Each pattern gets a single argument, so {1} and {2}{0} ask for one that does not exist. The
    // others break the syntax: an unclosed or stray brace, a missing or negative index, a width
    // without digits, or a brace inside the format.
    const char* patterns[] = {"{0",   "{",     "}",    "a}b", "{1}",   "{x}",  "{0:F2", "{0,}",
                              "{0,-}", "{0 x}", "{-1}", "{0:{}}", "{}",  "{0,5", "{2}{0}"};
    for (const char* p : patterns) {
        try {
            Format(p, 1);
            ADD_FAILURE() << "no exception for " << p;
        } catch (const std::invalid_argument& e) {
            // Looks for the pattern in quotes, so that a short one such as "{" is not found in
            // some other part of the message.
            EXPECT_NE(std::string(e.what()).find(std::string("\"") + p + "\""), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(Format("{0}"), std::invalid_argument);
}

// The same texts under a locale whose decimal mark is a comma: nothing may change.
class ScopedLocale {
public:
    // setlocale with a null name only asks for the current setting. The result is copied into a
    // string because a later setlocale call may overwrite it. Both the C locale and the C++ global
    // locale are switched, since number output may depend on either. If C++ does not know the
    // name, std::locale throws and only the C side changes; Active reports the C side.
    explicit ScopedLocale(const char* name) : old_(std::setlocale(LC_ALL, nullptr)) {
        active_ = std::setlocale(LC_ALL, name) != nullptr;
        if (active_) {
            try {
                oldGlobal_ = std::locale::global(std::locale(name));
            } catch (const std::runtime_error&) {
            }
        }
    }
    // Runs at the end of each loop round that tries a name, and also on the early return.
    ~ScopedLocale() {
        std::setlocale(LC_ALL, old_.c_str());
        std::locale::global(oldGlobal_);
    }
    bool Active() const { return active_; }

private:
    std::string old_;
    // Stays classic when the constructor does not get as far as replacing the global locale.
    std::locale oldGlobal_ = std::locale::classic();
    bool active_ = false;
};

// Compiles a decimal-comma locale into the build folder when the system has none compiled (the
// locale sources come with Debian's locales package) and points glibc at it.
void ProvideDecimalCommaLocale() {
    if (std::setlocale(LC_ALL, "de_DE.UTF-8")) {
        // The check above has already switched the process, so it is set back here.
        std::setlocale(LC_ALL, "C");
        return;
    }
    std::string dir = std::string(WOODHEW_BINARY_DIR) + "/locales";
    // The output is thrown away: if the compile fails, the caller finds no such locale and goes on
    // to the other names.
    std::string cmd = "localedef -i de_DE -f UTF-8 " + dir + "/de_DE.UTF-8 > /dev/null 2>&1";
    std::filesystem::create_directories(dir);
    // LOCPATH is set only after a successful compile, and before ScopedLocale asks for the locale
    // by name.
    if (std::system(cmd.c_str()) == 0) setenv("LOCPATH", dir.c_str(), 1);
}

TEST(FormatNumberTest, IgnoresTheProcessLocale) {
    ProvideDecimalCommaLocale();
    // Systems spell the same locale differently. The first name that can be activated is used for
    // the whole check, and the test is skipped if none can.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "fr_FR.UTF-8", "fr_FR.utf8"}) {
        ScopedLocale locale(name);
        if (!locale.Active()) continue;
        // Confirms that the comma is really in force; otherwise the table would pass without
        // showing anything about locales.
        ASSERT_STREQ(std::localeconv()->decimal_point, ",") << name;
        ExpectNumberTable();
        EXPECT_EQ(Format("Linear: {0:F2}", 0.5f), "Linear: 0.50");
        return;
    }
    GTEST_SKIP() << "no locale with a decimal comma is installed";
}

}  // namespace
