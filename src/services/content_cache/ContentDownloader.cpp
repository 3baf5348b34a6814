/*
 * Configuration entries go in and assets come out through an event. DownloadAsset notes the entry
 * and asks the shared downloader for its file; the answer arrives in OnDataDownloaded, is matched
 * to the noted entry by name and is passed on together with that entry's settings. Videos skip
 * this path and are reported before DownloadAsset returns.
 */
#include "services/content_cache/ContentDownloader.h"

#include <string_view>

#include "services/wrenly/Logger.h"
#include "services/wrenly/Wrenly.h"

namespace wrenly::Content {

using Behaviours::WrenlyDataDownloader;

ContentDownloader::ContentDownloader() {
    WrenlyDataDownloader& downloader = Wrenly::DataDownloader();
    downloader.OnDataDownloadCompleted += {this, &ContentDownloader::OnDataDownloaded};
    _downloader = engine::Ref<WrenlyDataDownloader>(&downloader);
}

ContentDownloader::~ContentDownloader() {
    // The shared downloader may be destroyed first, hence the test. If it is still alive,
    // unsubscribing keeps it from calling into a destroyed object.
    if (WrenlyDataDownloader* d = _downloader.get()) d->OnDataDownloadCompleted -= {this, &ContentDownloader::OnDataDownloaded};
}

void ContentDownloader::DownloadAsset(const Config::ContentEntry& entry) {
    if (entry.Type == Config::ContentType::Video) {
        OnAssetDownloadCompleted.Invoke(CreateContentAsset(entry, std::nullopt), true);
        return;
    }
    // Noted before the request goes out, so that even an answer raised during Download finds its
    // entry.
    _started.push_back(entry);
    // The address template has its own slash: one more would make "host//file".
    std::string_view path = entry.FilePath;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    if (WrenlyDataDownloader* d = _downloader.get()) d->Download(entry.Name, Wrenly::GetUrlFromFilePath(path));
}

ContentAsset ContentDownloader::CreateContentAsset(const Config::ContentEntry& entry,
                                                   std::optional<std::vector<std::uint8_t>> bytes) {
    return ContentAsset{entry.Name,          entry.Type, entry.FilePath, std::move(bytes), entry.FileTimestamp,
                        entry.MetaTimestamp, entry.Url,  entry.Limit,    entry.ValidTo};
}

void ContentDownloader::OnDataDownloaded(const WrenlyDataDownloader::DownloadedData& data) {
    const Config::ContentEntry* entry = nullptr;
    // Entries stay noted after their download ends, and the scan runs to the end, so if a name was
    // requested twice the later entry supplies the settings.
    for (const Config::ContentEntry& e : _started)
        if (e.Name == data.DataId) entry = &e;
    // The downloader is shared, so results for ids that were not requested here are ignored.
    if (!entry) return;
    // A success that carries no data is reported as a failure.
    if (data.Success && data.Data) {
        Utils::Logger::Info("Downloaded " + std::to_string(data.Data->size()) + " bytes");
        OnAssetDownloadCompleted.Invoke(CreateContentAsset(*entry, data.Data), true);
    } else {
        Utils::Logger::Error("Failed while downloading file");
        OnAssetDownloadCompleted.Invoke(ContentAsset(), false);
    }
}

}  // namespace wrenly::Content
