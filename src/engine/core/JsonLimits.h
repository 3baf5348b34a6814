#pragma once
// The one way JSON from outside (content files, downloads) is read: bounded in size and depth,
// parsed without recursion, duplicate keys refused, and every failure placed in the text.
//
// Copying, comparing and printing a parsed document recurse once per nesting level, so a hostile
// file of a million '[' would overflow the stack later on; this reader builds the document from SAX
// events and refuses it as soon as it nests deeper than kMaxDepth, naming the place.

#include <cstddef>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace engine {

struct JsonParseError {
    std::string where;    // "line 3, column 7" (or the JSON path of an object with a duplicate key)
    std::string message;  // "syntax error while parsing object key - ..."
};

class JsonLimits {
public:
    // Objects and lists nested deeper than this are refused.
    static constexpr int kMaxDepth = 100;
    // Larger files are refused before anything is allocated for them.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

    // Parses one JSON value filling the whole text. False with the position and reason on failure.
    static bool Parse(std::string_view text, nlohmann::json& out, JsonParseError& error, int maxDepth = kMaxDepth);
    // Reads a file (its size checked first) and parses it; I/O failures have an empty `where`.
    static bool ReadFile(const std::string& path, nlohmann::json& out, JsonParseError& error,
                         std::size_t maxBytes = kMaxFileBytes);

    // Offset of the bracket that opens nesting level `depth` (strings skipped), to place a depth error.
    static std::size_t NestingOffset(std::string_view text, int depth);
    // nlohmann's message without its tag and position prefix: "[json.exception.parse_error.101] parse
    // error at line 1, column 5: syntax error ..." becomes "syntax error ...".
    static std::string Reason(std::string_view what);
    // "line L, column C" (both from 1, columns in bytes) of a byte offset.
    static std::string LineColumn(std::string_view text, std::size_t offset);
    // A key written as one step of a JSON path ("/" and "~" escaped as "~1" and "~0").
    static std::string PathStep(std::string_view key);
    // A short text of a value for messages: "\"fast\"", "3.5", "true", "null", "a list", "an object".
    static std::string Describe(const nlohmann::json& value);
    // A message about outside bytes made safe for a log line: control bytes, DEL and every byte
    // from 0x80 up written as "\xNN".
    static std::string Printable(std::string_view message);
};

}  // namespace engine
