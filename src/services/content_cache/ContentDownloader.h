#pragma once
// Fetches content files through the library's shared downloader; videos are cached as settings
// only and report at once.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "services/content_cache/ContentAsset.h"
#include "services/wrenly/ContentEntry.h"
#include "services/wrenly/WrenlyDataDownloader.h"

namespace wrenly::Content {

class ContentDownloader {
public:
    // Listens to the shared downloader from now on.
    ContentDownloader();
    ~ContentDownloader();
    ContentDownloader(const ContentDownloader&) = delete;
    ContentDownloader& operator=(const ContentDownloader&) = delete;

    void DownloadAsset(const Config::ContentEntry& entry);
    static ContentAsset CreateContentAsset(const Config::ContentEntry& entry,
                                           std::optional<std::vector<std::uint8_t>> bytes);

    // (asset, success); the asset is empty on failure.
    engine::Event<const ContentAsset&, bool> OnAssetDownloadCompleted;

private:
    void OnDataDownloaded(const Behaviours::WrenlyDataDownloader::DownloadedData& data);

    std::vector<Config::ContentEntry> _started;
    engine::Ref<Behaviours::WrenlyDataDownloader> _downloader;
};

}  // namespace wrenly::Content
