#include "services/wrenly/ConfigurationBackup.h"

#include <string>

#include "engine/core/Prefs.h"
#include "services/wrenly/Logger.h"
#include "services/wrenly/WrenlySettings.h"

namespace wrenly::Config {

void ConfigurationBackup::SubmitConfig(std::string_view json) {
    if (json.size() > kMaxBytes) {
        Utils::Logger::Error("the configuration (" + std::to_string(json.size()) + " bytes) is larger than " +
                             std::to_string(kMaxBytes) + " bytes: the backup keeps the previous one");
        return;
    }
    engine::Prefs::SetString(WrenlySettings::ConfigPrefsKey, json);
    // Saved now rather than at quit: a run that crashes later keeps the document it fetched.
    if (!engine::Prefs::Save()) Utils::Logger::Error("couldn't store the configuration backup");
}

std::string ConfigurationBackup::GetLastSavedConfig() {
    return engine::Prefs::GetString(WrenlySettings::ConfigPrefsKey, "");
}

}  // namespace wrenly::Config
