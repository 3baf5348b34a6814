#pragma once
// The library's constants. Only what is in use so far; the endpoints and remote-setting keys join
// them with the remote configuration.

namespace wrenly {

struct WrenlySettings {
    static constexpr const char* LoggerPrefix = "<color=white>wrenly</color>:";
};

}  // namespace wrenly
