#pragma once
// Brings the local cache in line with the configuration's content list once per run: forgets
// what is no longer listed, fetches what is new or has a newer file, refreshes the settings of the
// rest, and reports when every download has ended (failed or not).

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "services/content_cache/ContentDownloader.h"
#include "services/content_cache/LocalContent.h"

namespace wrenly::Content {

class ContentManager {
public:
    explicit ContentManager(std::optional<std::vector<Config::ContentEntry>> entries,
                            std::optional<std::string> cacheFile = std::nullopt);

    void Process();
    bool IsReady() const { return _isReady; }
    bool GetAsset(const std::string& id, ContentAsset& asset) const { return _localContent.GetAsset(id, asset); }
    std::vector<ContentAsset> GetAllAssets() const { return _localContent.GetAllAssets(); }
    const LocalContent& Local() const { return _localContent; }

    // Raised once per run; IsReady is already true for its handlers.
    engine::Event<> OnContentDownloaded;

private:
    void OnAssetDownloaded(const ContentAsset& asset, bool success);
    void Complete();

    std::optional<std::vector<Config::ContentEntry>> _entries;
    LocalContent _localContent;
    ContentDownloader _downloader;
    std::vector<ContentAsset> _downloaded;  // kept until the batch ends
    bool _isReady = false;
    int _outstanding = 0;
};

}  // namespace wrenly::Content
