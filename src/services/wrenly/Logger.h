#pragma once
// The library's log lines: the library's prefix, a blank, the message. Each level can be switched
// off. Secrets named with AddSecret (the app key, which the configuration address contains) never
// reach the log in the clear, whatever line carries them.

#include <string>
#include <string_view>

namespace wrenly::Utils {

class Logger {
public:
    static void Info(std::string_view message);
    static void Error(std::string_view message);

    // Every later line shows this text masked. Empty texts are ignored.
    static void AddSecret(std::string_view secret);
    static void ClearSecrets();
    // The line as it is logged (prefix and masking), without logging it.
    static std::string Line(std::string_view message);

    static inline bool EnableInfos = true;
    static inline bool EnableErrors = true;
};

}  // namespace wrenly::Utils
