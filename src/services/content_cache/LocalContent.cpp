/*
 * Keeps the cached assets in one vector and mirrors it to a file. The constructor fills the vector
 * through Load; the updating methods change it in memory first and then hand the whole of it to
 * Save. SaveAssets checks sizes before it accepts an asset and rolls the vector back when the
 * write fails. Find gives the updating methods a pointer into the vector, while GetAsset gives
 * callers a copy.
 */
#include "services/content_cache/LocalContent.h"

#include <filesystem>
#include <span>
#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Format.h"
#include "services/content_cache/ContentCacheFormat.h"
#include "services/wrenly/Logger.h"
#include "services/wrenly/WrenlySettings.h"

namespace wrenly::Content {
namespace {

using Utils::Logger;

const char* TypeName(Config::ContentType type) {
    switch (type) {
        case Config::ContentType::Image: return "Image";
        case Config::ContentType::Gif: return "Gif";
        case Config::ContentType::Video: return "Video";
        default: return "Unknown";
    }
}

}  // namespace

LocalContent::LocalContent()
    : LocalContent((std::filesystem::path(engine::Files::PersistentDataPath()) / WrenlySettings::LocalAssetsFileName).string()) {}

LocalContent::LocalContent(std::string filePath, std::size_t maxFileBytes)
    : _filePath(std::move(filePath)), _maxFileBytes(maxFileBytes) {
    // Load reads _filePath and _maxFileBytes, so both must be set before it runs.
    Load();
    for (const ContentAsset& a : _assets) {
        Logger::Info("Asset id: " + a.Id);
        Logger::Info(std::string("Asset type: ") + TypeName(a.Type));
        Logger::Info("Asset file path: " + a.FilePath);
        Logger::Info("Asset bytes count: " + std::to_string(a.Bytes ? a.Bytes->size() : 0));
        Logger::Info("Asset timestamp: " + std::to_string(a.FileTimestamp));
        Logger::Info("Asset target url: " + a.TargetUrl);
        Logger::Info("Asset show limit: " + std::to_string(a.ShowLimit));
    }
}

void LocalContent::Load() {
    // A missing file is no error: the list simply stays empty.
    if (!engine::Files::Exists(_filePath)) return;
    std::string error;
    std::optional<std::string> bytes = engine::Files::ReadAll(_filePath, &error, _maxFileBytes);
    if (!bytes) {
        Logger::Error("Couldn't deserialize local content: " + error);
        return;
    }
    try {
        std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        _assets = ContentCacheFormat::Read(view, _filePath);
        Logger::Info(engine::Format("Loaded {0} assets from {1}", static_cast<int>(_assets.size()), _filePath));
    } catch (const std::exception& e) {
        // A failed Read must not stop the constructor, so the cache goes on with an empty list.
        _assets.clear();
        Logger::Error(std::string("Couldn't deserialize local content: ") + e.what());
    }
}

// Adds the fixed part of the file to the bounds of its assets, which lets SaveAssets judge the
// size without serialising.
std::size_t LocalContent::SizeBound() const {
    std::size_t total = ContentCacheFormat::kFileSizeBound;
    for (const ContentAsset& a : _assets) total += ContentCacheFormat::SizeBound(a);
    return total;
}

bool LocalContent::Save() const {
    std::vector<std::uint8_t> bytes = ContentCacheFormat::Write(_assets);
    if (bytes.size() > _maxFileBytes) {  // kept out by SaveAssets; never write what will not read
        Logger::Error("Couldn't write local content to " + _filePath + ": larger than " + engine::Files::SizeText(_maxFileBytes));
        return false;
    }
    if (engine::Files::WriteAtomic(_filePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return true;
    Logger::Error("Couldn't write local content to " + _filePath);
    return false;
}

// The pointer goes stale once an asset is appended or erased. With duplicate ids the first one is
// found.
ContentAsset* LocalContent::Find(const std::string& id) {
    for (ContentAsset& a : _assets)
        if (a.Id == id) return &a;
    return nullptr;
}

void LocalContent::UpdateAssetsExistance(const std::optional<std::vector<Config::ContentEntry>>& entries) {
    if (!entries || entries->empty()) {
        _assets.clear();
    } else {
        std::erase_if(_assets, [&](const ContentAsset& a) {
            for (const Config::ContentEntry& e : *entries)
                if (e.Name == a.Id) return false;
            return true;
        });
    }
    Save();
}

void LocalContent::UpdateAssetMetadata(const Config::ContentEntry& entry) {
    ContentAsset* a = Find(entry.Name);
    // An entry whose asset is not cached changes nothing and causes no write.
    if (!a) return;
    a->Type = entry.Type;
    a->FilePath = entry.FilePath;
    a->FileTimestamp = entry.FileTimestamp;
    a->MetaTimestamp = entry.MetaTimestamp;
    a->TargetUrl = entry.Url;
    a->ShowLimit = entry.Limit;
    a->ValidTo = entry.ValidTo;
    Save();
}

int LocalContent::SaveAssets(const std::vector<ContentAsset>& assets) {
    // Taken before the first change, so that a failed write can undo the whole batch.
    std::vector<ContentAsset> before = _assets;
    int kept = 0;
    for (const ContentAsset& asset : assets) {
        Logger::Info("Saving: " + asset.Id);
        ContentAsset* existing = Find(asset.Id);
        const std::size_t replaced = existing ? ContentCacheFormat::SizeBound(*existing) : 0;
        // The bound of a replaced asset is part of SizeBound(), so the unsigned subtraction cannot
        // go below zero. With a limit of 100 and a bound of 90, a 35 that replaces a 30 gives 95
        // and is kept; appended as new it gives 125 and is refused.
        if (SizeBound() - replaced + ContentCacheFormat::SizeBound(asset) > _maxFileBytes) {
            Logger::Error("Couldn't cache " + asset.Id + ": the local content would grow past " +
                          engine::Files::SizeText(_maxFileBytes));
            continue;
        }
        // When an id comes twice in the batch, the later copy overwrites the earlier one and both
        // count in kept.
        if (existing) *existing = asset;
        else _assets.push_back(asset);
        ++kept;
    }
    if (kept == 0) return 0;
    if (Save()) return kept;
    // Not written means not cached: memory stays what the file holds.
    _assets = std::move(before);
    return 0;
}

bool LocalContent::GetAsset(const std::string& id, ContentAsset& asset) const {
    for (const ContentAsset& a : _assets) {
        if (a.Id == id) {
            asset = a;
            return true;
        }
    }
    Logger::Error("Couldn't find an asset: " + id);
    // Reset so that the caller's object cannot carry data from an earlier lookup.
    asset = ContentAsset();
    return false;
}

}  // namespace wrenly::Content
