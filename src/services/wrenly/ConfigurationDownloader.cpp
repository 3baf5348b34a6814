/*
 * Runs one configuration download at a time through the shared downloader and turns its report
 * into a DownloadConfigResult. Starting a download subscribes the handler and remembers the
 * downloader and the address; the handler decodes the text or the backup, unsubscribes, and then
 * tells the listeners. The remembered downloader and address are static state shared by all calls.
 */
#include "services/wrenly/ConfigurationDownloader.h"

#include "engine/core/Ref.h"
#include "services/wrenly/ConfigurationBackup.h"
#include "services/wrenly/Logger.h"
#include "services/wrenly/Wrenly.h"
#include "services/wrenly/WrenlySettings.h"

namespace wrenly::Config {
namespace {

using Behaviours::WrenlyDataDownloader;

// The downloader this class listens to, so that it can stop listening.
engine::Ref<WrenlyDataDownloader>& Listened() {
    static engine::Ref<WrenlyDataDownloader> downloader;
    return downloader;
}

std::string& SourceUrl() {
    static std::string url;
    return url;
}

void StopListening() {
    if (WrenlyDataDownloader* d = Listened().get()) d->OnDataDownloadCompleted -= &ConfigurationDownloader::OnDownloadCompleted;
    Listened() = {};
}

}  // namespace

void ConfigurationDownloader::Download(const std::string& appKey) {
    // Registered before the address containing the key is built and handed on, so that log lines
    // about the download are already masked.
    Utils::Logger::AddSecret(appKey);
    DownloadFromUrl(WrenlySettings::ConfigUrl(appKey));
}

void ConfigurationDownloader::DownloadFromUrl(const std::string& url) {
    WrenlyDataDownloader& downloader = Wrenly::DataDownloader();
    // Drops an earlier subscription first; otherwise a second call before completion would leave
    // the handler registered twice.
    StopListening();
    downloader.OnDataDownloadCompleted += &ConfigurationDownloader::OnDownloadCompleted;
    Listened() = engine::Ref<WrenlyDataDownloader>(&downloader);
    // Handler, downloader and address are all set before the download starts, so a report that
    // arrives during the call below finds them ready.
    SourceUrl() = url;
    downloader.Download(ConfigDataId, url);
}

void ConfigurationDownloader::OnDownloadCompleted(const WrenlyDataDownloader::DownloadedData& downloadedData) {
    if (downloadedData.DataId != ConfigDataId) return;

    DownloadConfigResult result;
    if (downloadedData.Success && downloadedData.Data) {
        std::string_view text(reinterpret_cast<const char*>(downloadedData.Data->data()), downloadedData.Data->size());
        result.Source = "the configuration from " + SourceUrl();
        result.Success = LoadJson(text, result.ConfigurationJson, result.Source);
        // Copied because text only views the downloader's buffer. It stays empty when decoding
        // fails, so a bad document cannot become the backup.
        if (result.Success) result.DownloadedText = std::string(text);
    } else {
        Utils::Logger::Info("Couldn't download config file, trying to reach a backup");
        result.Source = std::string("the configuration backup (stored setting ") + WrenlySettings::ConfigPrefsKey + ")";
        result.Success = LoadJson(ConfigurationBackup::GetLastSavedConfig(), result.ConfigurationJson, result.Source);
    }
    if (!result.Success) result.ConfigurationJson = ConfigurationJson();
    // Before the listeners run: one of them may start a new download, and unsubscribing afterwards
    // would remove that download's handler.
    StopListening();
    OnDownloadConfigCompleted.Invoke(result);
}

bool ConfigurationDownloader::LoadJson(std::string_view json, ConfigurationJson& configJson, std::string_view source) {
    // No stored backup ends here, as a failure without an error line.
    if (json.empty()) return false;
    std::string error;
    if (!ConfigurationJson::Decode(json, source, configJson, error)) {
        Utils::Logger::Error(error);
        return false;
    }
    return true;
}

void ConfigurationDownloader::Reset() {
    StopListening();
    SourceUrl().clear();
    OnDownloadConfigCompleted.Clear();
}

}  // namespace wrenly::Config
