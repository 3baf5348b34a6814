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

LocalContent::LocalContent(std::string filePath) : _filePath(std::move(filePath)) {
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
    if (!engine::Files::Exists(_filePath)) return;
    std::error_code ec;
    auto size = std::filesystem::file_size(_filePath, ec);
    if (!ec && size > ContentCacheFormat::kMaxFileBytes) {
        Logger::Error("Couldn't deserialize local content: " + _filePath + ": larger than " +
                      std::to_string(ContentCacheFormat::kMaxFileBytes) + " bytes");
        return;
    }
    std::string error;
    std::optional<std::string> bytes = engine::Files::ReadAll(_filePath, &error);
    if (!bytes) {
        Logger::Error("Couldn't deserialize local content: " + _filePath + ": " + error);
        return;
    }
    try {
        std::span<const std::uint8_t> view(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
        _assets = ContentCacheFormat::Read(view, _filePath);
        Logger::Info(engine::Format("Loaded {0} assets from {1}", static_cast<int>(_assets.size()), _filePath));
    } catch (const std::exception& e) {
        _assets.clear();
        Logger::Error(std::string("Couldn't deserialize local content: ") + e.what());
    }
}

bool LocalContent::Save() const {
    std::vector<std::uint8_t> bytes = ContentCacheFormat::Write(_assets);
    if (engine::Files::WriteAtomic(_filePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        return true;
    Logger::Error("Couldn't write local content to " + _filePath);
    return false;
}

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

bool LocalContent::SaveAsset(const ContentAsset& asset) {
    Logger::Info("Saving: " + asset.Id);
    std::vector<ContentAsset> before = _assets;
    if (ContentAsset* existing = Find(asset.Id)) *existing = asset;
    else _assets.push_back(asset);
    if (Save()) return true;
    // Not written means not cached: memory stays what the file holds.
    _assets = std::move(before);
    return false;
}

bool LocalContent::GetAsset(const std::string& id, ContentAsset& asset) const {
    for (const ContentAsset& a : _assets) {
        if (a.Id == id) {
            asset = a;
            return true;
        }
    }
    Logger::Error("Couldn't find an asset: " + id);
    asset = ContentAsset();
    return false;
}

}  // namespace wrenly::Content
