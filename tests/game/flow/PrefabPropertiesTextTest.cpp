/*
 * Pins down how property strings become int, float and bool values and how such values become text
 * again. The reading tests run tables of input and expected result, where text that can't be read
 * gives zero or false rather than an error. The writing test fixes exact strings, and the last
 * test joins both directions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "flow/properties/PropertyText.h"

namespace {

using Game::Gameplay::Common::PropertyText;

struct IntegerCase {
    const char* text;
    int32_t expected;
};

TEST(PrefabPropertiesTextTest, IntegerReadsLenientWholeNumbersElseZero) {
    // A fraction or exponent is fine as long as the value is whole: "2.0" gives 2 and "1.5e1"
    // gives 15, while "1.5" gives 0 and is not rounded. One minus may lead, trail or be written as
    // parentheses, but two signs, as in "(-1)", give 0. Values outside int32 also give 0 and are
    // not clamped. The currency literal is split because the hex escape would otherwise take the 5
    // as another digit.
    const IntegerCase cases[] = {
        {"3", 3},           {"-12", -12},         {"0", 0},          {"2.0", 2},
        {"1.5", 0},         {"", 0},              {"abc", 0},        {"  42  ", 42},
        {"+7", 7},          {"7-", -7},           {"(8)", -8},       {"1,000", 1000},
        {"1e3", 1000},      {"1.5e1", 15},        {"\xC2\xA4" "5", 5}, {"2147483647", 2147483647},
        {"-2147483648", std::numeric_limits<int32_t>::min()},     {"2147483648", 0},
        {"99999999999999999999", 0},              {"1e400", 0},      {"-", 0},
        {".", 0},           {"1..2", 0},          {"--1", 0},        {"(-1)", 0},
        {"0x10", 0},        {"12abc", 0},         {"1e", 0},         {"000123", 123},
    };
    for (const auto& c : cases) EXPECT_EQ(PropertyText::ReadInteger(c.text), c.expected) << "'" << c.text << "'";
}

TEST(PrefabPropertiesTextTest, FloatReadsLenientNumbersElseZero) {
    // A comma is dropped without checking the group size, so "1,5" is 15 and not 1.5. "1e39" is
    // beyond the float range and gives 0, not infinity.
    const std::pair<const char*, float> cases[] = {
        {"0.5", 0.5f},  {"2", 2.0f},    {" -1.25 ", -1.25f}, {"1,234.5", 1234.5f}, {"1e-3", 0.001f},
        {"5.", 5.0f},   {".25", 0.25f}, {"(2.5)", -2.5f},    {"3-", -3.0f},        {"", 0.0f},
        {"abc", 0.0f},  {"1,5", 15.0f}, {"1e39", 0.0f},      {"NaN", 0.0f},        {"Infinity", 0.0f},
        {"1e-50", 0.0f}, {"0.1", 0.1f}, {"1E+07", 1e7f},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(PropertyText::ReadFloat(text), expected) << "'" << text << "'";
}

TEST(PrefabPropertiesTextTest, BooleanIsTrueOnlyForTrueInAnyCase) {
    for (const char* yes : {"True", "true", "TRUE", " true ", "\ttRuE\n"}) EXPECT_TRUE(PropertyText::ReadBoolean(yes)) << yes;
    for (const char* no : {"False", "1", "", "yes", "truee", "t rue"}) EXPECT_FALSE(PropertyText::ReadBoolean(no)) << no;
}

TEST(PrefabPropertiesTextTest, WritesTheInvariantGeneralForm) {
    // Seven significant digits are kept. The exponent form starts at 1E+07 upwards and below
    // 0.0001 downwards, so 9999999 stays plain while 10000000 does not. Negative zero loses its
    // sign.
    const std::pair<float, const char*> floats[] = {
        {0.1f, "0.1"},          {1.0f / 3.0f, "0.3333333"}, {2.0f, "2"},         {0.5f, "0.5"},
        {0.00001f, "1E-05"},    {15000000.0f, "1.5E+07"},   {-2.25f, "-2.25"},   {0.0f, "0"},
        {1234567.0f, "1234567"}, {9999999.0f, "9999999"},   {10000000.0f, "1E+07"}, {0.0001f, "0.0001"},
        {123.456f, "123.456"},  {-0.0f, "0"},               {3.4028235e38f, "3.402823E+38"},
    };
    for (const auto& [value, text] : floats) EXPECT_EQ(PropertyText::WriteFloat(value), text) << value;
    EXPECT_EQ(PropertyText::WriteInteger(-12), "-12");
    EXPECT_EQ(PropertyText::WriteBoolean(true), "True");
    EXPECT_EQ(PropertyText::WriteBoolean(false), "False");
}

TEST(PrefabPropertiesTextTest, WrittenFloatsReadBackToTheSevenDigitValue) {
    for (float value : {0.1f, 1.0f / 3.0f, -7.5e-6f, 123456.7f, 2.5e12f, 1e-30f}) {
        std::string text = PropertyText::WriteFloat(value);
        float back = PropertyText::ReadFloat(text);
        // Seven digits may lose the last bits: 1/3 is written as 0.3333333, about 3.3e-8 off,
        // within the allowed 3.3e-7.
        EXPECT_NEAR(back, value, std::fabs(value) * 1e-6f) << text;
        // The text is what must stay stable, so writing the value again may not drift.
        EXPECT_EQ(PropertyText::WriteFloat(back), text);
    }
}

}  // namespace
