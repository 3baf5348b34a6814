#pragma once
// The last downloaded configuration document that decoded, kept in the stored settings so that a
// run without network still has remote settings. The stored settings are written atomically.

#include <cstddef>
#include <string>
#include <string_view>

namespace wrenly::Config {

class ConfigurationBackup {
public:
    // The stored settings file is read back under a size limit: a huge document would cost every
    // other stored setting at the next start, so larger ones are not kept.
    static constexpr std::size_t kMaxBytes = std::size_t{1} << 20;

    // Stores the text and writes the stored settings at once. A text over kMaxBytes is refused
    // (logged) and the old backup stays.
    static void SubmitConfig(std::string_view json);
    // "" when nothing was ever stored.
    static std::string GetLastSavedConfig();
};

}  // namespace wrenly::Config
