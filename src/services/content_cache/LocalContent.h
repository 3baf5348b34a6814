#pragma once
// The local content cache: the assets in file order, loaded from the cache file at creation and
// written anew (atomically) on every change. An unreadable file is logged and read as empty; the
// next change replaces it. One size limit holds for reading and writing: an asset that would take
// the file over it is refused, so the file on disk always reads back.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "services/content_cache/ContentAsset.h"
#include "services/content_cache/ContentCacheFormat.h"
#include "services/wrenly/ContentEntry.h"

namespace wrenly::Content {

class LocalContent {
public:
    // The cache file in the persistent-data folder.
    LocalContent();
    explicit LocalContent(std::string filePath, std::size_t maxFileBytes = ContentCacheFormat::kMaxFileBytes);

    // Drops the assets that no entry names (all without entries), then saves.
    void UpdateAssetsExistance(const std::optional<std::vector<Config::ContentEntry>>& entries);
    // The asset of the entry's name takes the entry's settings and keeps its bytes; then saves.
    void UpdateAssetMetadata(const Config::ContentEntry& entry);
    // Replaces the asset of the same id or appends it; then saves. False when it was refused or the
    // file could not be written (the cache is left as it was).
    bool SaveAsset(const ContentAsset& asset) { return SaveAssets({asset}) == 1; }
    // The same for a batch, with one write: each asset that would take the file over the limit is
    // refused with an error naming it. Answers how many were kept; 0 when the file could not be
    // written (then none is).
    int SaveAssets(const std::vector<ContentAsset>& assets);

    // The first asset of the id; an error and false when there is none.
    bool GetAsset(const std::string& id, ContentAsset& asset) const;
    std::vector<ContentAsset> GetAllAssets() const { return _assets; }
    const std::vector<ContentAsset>& Assets() const { return _assets; }
    const std::string& FilePath() const { return _filePath; }

private:
    void Load();
    bool Save() const;
    ContentAsset* Find(const std::string& id);

    std::size_t SizeBound() const;

    std::string _filePath;
    std::size_t _maxFileBytes;
    std::vector<ContentAsset> _assets;
};

}  // namespace wrenly::Content
