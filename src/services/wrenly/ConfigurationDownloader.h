#pragma once
// Fetches the configuration document once, falls back to the stored backup when the download
// fails, decodes it and reports the outcome. A document that arrives but does not decode is a
// failure of its own: the backup is neither read nor replaced then.

#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "services/wrenly/ConfigurationJson.h"
#include "services/wrenly/WrenlyDataDownloader.h"

namespace wrenly::Config {

class ConfigurationDownloader {
public:
    struct DownloadConfigResult {
        bool Success = false;
        Config::ConfigurationJson ConfigurationJson;  // empty when Success is false
    };

    // The DataId of the document among the shared downloader's downloads.
    static constexpr const char* ConfigDataId = "_wrenly_config";

    // The shipped document of this app key; the key is masked in every log line from now on.
    static void Download(const std::string& appKey);
    static void DownloadFromUrl(const std::string& url);

    // The shared downloader's report; others' downloads are ignored.
    static void OnDownloadCompleted(const Behaviours::WrenlyDataDownloader::DownloadedData& downloadedData);
    // Decodes json (source names it in errors); with doBackup a decoded text becomes the backup.
    static bool LoadJson(std::string_view json, ConfigurationJson& configJson, bool doBackup,
                         std::string_view source);

    static inline engine::Event<const DownloadConfigResult&> OnDownloadConfigCompleted;

    // Forgets the listeners and the pending download (between tests).
    static void Reset();
};

}  // namespace wrenly::Config
