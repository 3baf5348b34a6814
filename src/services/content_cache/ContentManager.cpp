/*
 * One pass compares the configured entries with the local cache and sorts them into those to
 * download, those whose settings are refreshed in place and those left alone. Downloads then
 * report back one by one to OnAssetDownloaded, which collects the successful ones and counts down.
 * The last report saves the batch and completes the run.
 */
#include "services/content_cache/ContentManager.h"

#include "services/wrenly/Logger.h"

namespace wrenly::Content {

ContentManager::ContentManager(std::optional<std::vector<Config::ContentEntry>> entries,
                               std::optional<std::string> cacheFile)
    : _entries(std::move(entries)), _localContent(cacheFile ? LocalContent(*cacheFile) : LocalContent()) {}

void ContentManager::Process() {
    _localContent.UpdateAssetsExistance(_entries);
    std::vector<Config::ContentEntry> toDownload;
    if (_entries) {
        for (const Config::ContentEntry& entry : *_entries) {
            const ContentAsset* cached = nullptr;
            for (const ContentAsset& a : _localContent.Assets())
                if (a.Id == entry.Name) {
                    cached = &a;
                    break;
                }
            // With a cached file time of 100 and settings time of 50, an entry at 120 is
            // downloaded, one at 100 and 60 only has its settings updated, and one at 100 and 50
            // is left alone.
            if (!cached || entry.FileTimestamp > cached->FileTimestamp) toDownload.push_back(entry);
            else if (entry.MetaTimestamp > cached->MetaTimestamp) _localContent.UpdateAssetMetadata(entry);
        }
    }
    // Also the path taken when there is no content list at all.
    if (toDownload.empty()) {
        Complete();
        return;
    }
    // The full count and the handler must be in place before the first request, because a video
    // reports from inside DownloadAsset; a count raised along the way could reach zero too early.
    _outstanding = static_cast<int>(toDownload.size());
    Utils::Logger::Info("Downloading " + std::to_string(_outstanding));
    _downloader.OnAssetDownloadCompleted += {this, &ContentManager::OnAssetDownloaded};
    for (const Config::ContentEntry& entry : toDownload) _downloader.DownloadAsset(entry);
}

void ContentManager::OnAssetDownloaded(const ContentAsset& asset, bool success) {
    if (success) _downloaded.push_back(asset);
    // Failed downloads count down too, so they cannot hold up completion.
    if (--_outstanding > 0) return;
    // One write for the whole batch: rewriting the cache per asset is quadratic in their number.
    _localContent.SaveAssets(_downloaded);
    _downloaded.clear();
    Complete();
}

void ContentManager::Complete() {
    _isReady = true;
    OnContentDownloaded.Invoke();
}

}  // namespace wrenly::Content
