#pragma once
// The library's log lines: the library's prefix, a blank, the message. Each level can be switched
// off.

#include <string_view>

namespace wrenly::Utils {

class Logger {
public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);

    static inline bool EnableInfos = true;
    static inline bool EnableErrors = true;
};

}  // namespace wrenly::Utils
