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
        // The downloaded text, to become the backup once it parsed; empty for the backup itself.
        std::string DownloadedText;
        // Where the document came from, for error lines.
        std::string Source;
    };

    // The DataId of the document among the shared downloader's downloads.
    static constexpr const char* ConfigDataId = "_wrenly_config";

    // The shipped document of this app key; the key is masked in every log line from now on.
    static void Download(const std::string& appKey);
    static void DownloadFromUrl(const std::string& url);

    // The shared downloader's report; others' downloads are ignored.
    static void OnDownloadCompleted(const Behaviours::WrenlyDataDownloader::DownloadedData& downloadedData);
    // Decodes json (source names it in errors). The backup is written by the facade, and only
    // once the document has also parsed into a valid configuration.
    static bool LoadJson(std::string_view json, ConfigurationJson& configJson, std::string_view source);

    static inline engine::Event<const DownloadConfigResult&> OnDownloadConfigCompleted;

    // Forgets the listeners and the pending download (between tests).
    static void Reset();
};

}  // namespace wrenly::Config
