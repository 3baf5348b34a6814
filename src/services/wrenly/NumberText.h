#pragma once
// Numbers that the remote configuration sends as text. Decimal, optional sign, white space around
// allowed, '.' as the decimal point whatever the machine's locale; out-of-range and non-finite
// values are refused. Each failure gives a message that quotes the text.

#include <cstdint>
#include <string>
#include <string_view>

namespace wrenly::Utils {

class NumberText {
public:
    static bool ParseInt32(std::string_view text, std::int32_t& out, std::string& error);
    static bool ParseInt64(std::string_view text, std::int64_t& out, std::string& error);
    static bool ParseDouble(std::string_view text, double& out, std::string& error);
};

}  // namespace wrenly::Utils
