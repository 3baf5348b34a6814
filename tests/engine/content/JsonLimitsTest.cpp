// The bounded JSON reader: depth and size limits, positions in every error, duplicate keys.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace {

using engine::JsonLimits;
using engine::JsonParseError;

// Gives depth opening brackets followed by as many closing ones: Nested(2) is "[[]]", a valid
// document exactly two levels deep.
std::string Nested(int depth) { return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']'); }

// Tests both sides of the limit: exactly kMaxDepth levels are read, and one object around them
// makes the same text fail.
TEST(JsonLimits, AcceptsTheDepthLimitAndRefusesOneMore) {
    nlohmann::json doc;
    JsonParseError error;
    EXPECT_TRUE(JsonLimits::Parse(Nested(JsonLimits::kMaxDepth), doc, error)) << error.message;

    // The object is level 1 and its opening text takes 6 characters, so the first bracket, at
    // column 7, opens level 2. Level 101 is thus opened at column 106.
    std::string deeper = "{\"a\": " + Nested(JsonLimits::kMaxDepth) + "}";
    EXPECT_FALSE(JsonLimits::Parse(deeper, doc, error));
    EXPECT_EQ(error.message, "nested deeper than 100 levels");
    EXPECT_EQ(error.where, "line 1, column 106");  // the bracket that opens level 101
}

// A reader that calls itself for each bracket would exhaust the call stack here. The brackets are
// also never closed, so the depth message shows that reading stopped at the limit and did not run
// on to the end of the text.
TEST(JsonLimits, HostileNestingIsRefusedWithoutRecursion) {
    nlohmann::json doc;
    JsonParseError error;
    EXPECT_FALSE(JsonLimits::Parse(std::string(2'000'000, '['), doc, error));
    EXPECT_EQ(error.message, "nested deeper than 100 levels");
}

TEST(JsonLimits, ErrorsArePlacedInTheText) {
    struct Case {
        const char* text;
        const char* where;
        const char* messageStart;
    };
    // Syntax errors give a line and column: "[1, 2" has 5 characters and fails at column 6, just
    // past its end. A duplicate key gives the path of the object that holds it instead: "/1/x/1"
    // is the second element of the root, its key x, and the second element there. The last case
    // repeats the key with an equal value, which is refused all the same.
    const Case cases[] = {
        {"{\"a\": 1,\n \"b\": tru}", "line 2, column 10", "syntax error while parsing value - invalid literal"},
        {"[1, 2", "line 1, column 6", "syntax error while parsing array"},
        {"{} {}", "line 1, column 4", "syntax error while parsing value - unexpected '{'"},
        {"", "line 1, column 1", "syntax error while parsing value"},
        {"{\"a\": {\"b\": 1, \"b\": 2}}", "/a", "duplicate key \"b\""},
        {"[{}, {\"x\": [0, {\"k\": 1, \"k\": 1}]}]", "/1/x/1", "duplicate key \"k\""},
    };
    for (const Case& c : cases) {
        nlohmann::json doc;
        JsonParseError error;
        EXPECT_FALSE(JsonLimits::Parse(c.text, doc, error)) << c.text;
        EXPECT_EQ(error.where, c.where) << c.text;
        // Only the beginning is compared, so the rest of a syntax message may change without
        // breaking the test.
        EXPECT_TRUE(error.message.starts_with(c.messageStart)) << c.text << " -> " << error.message;
    }
}

// The library's own parser serves as the reference. The text picks values that are easily lost:
// the largest unsigned 64-bit integer, which does not fit a signed one, an escaped character and
// an empty key.
TEST(JsonLimits, ParsesValuesAndKeysAsNlohmannDoes) {
    const char* text = R"({"n": -3, "u": 18446744073709551615, "f": 0.5, "s": "h\u00e9", "l": [true, null], "o": {"": 1}})";
    nlohmann::json ours;
    JsonParseError error;
    ASSERT_TRUE(JsonLimits::Parse(text, ours, error)) << error.message;
    EXPECT_EQ(ours, nlohmann::json::parse(text));
}

TEST(JsonLimits, FilesLargerThanTheLimitAreRefusedBeforeReading) {
    // The process id keeps test runs that go on at the same time from using one another's file.
    auto path = std::filesystem::temp_directory_path() / ("woodhew-json-" + std::to_string(::getpid()) + ".json");
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // it is read. One bracket, 100 spaces and one bracket make 102 bytes of valid JSON, so size
    // alone decides between the limits of 64 and 200.
    std::ofstream(path) << "[" << std::string(100, ' ') << "]";
    nlohmann::json doc;
    JsonParseError error;
    EXPECT_FALSE(JsonLimits::ReadFile(path.string(), doc, error, 64));
    EXPECT_EQ(error.message, "is 102 bytes, more than the 64 allowed for a JSON file");
    EXPECT_TRUE(JsonLimits::ReadFile(path.string(), doc, error, 200)) << error.message;
    std::filesystem::remove(path);
    // The file is gone by now, so this covers a path that cannot be opened, with the default size
    // limit.
    EXPECT_FALSE(JsonLimits::ReadFile(path.string(), doc, error));
    EXPECT_TRUE(error.message.starts_with("cannot be read")) << error.message;
}

}  // namespace
