#pragma once
// The cache file: one object-graph stream whose root is the platform's generic list of
// "wrenly.Content.ContentAsset" values. Reading binds only the list, the asset and its type
// enumeration; anything else, a broken stream or a list whose count exceeds its items fails with
// the file name and the byte offset.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "services/content_cache/ContentAsset.h"

namespace wrenly::Content {

class ContentCacheFormat {
public:
    static constexpr const char* kLibraryName = "Woodhew, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";
    // Larger files are refused before they are read, and never written.
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

    static std::vector<std::uint8_t> Write(const std::vector<ContentAsset>& assets);
    // No fewer bytes than Write takes: the file's own records, then each asset's share, so the
    // cache can be kept under its limit without writing it.
    static constexpr std::size_t kFileSizeBound = 1024;
    static std::size_t SizeBound(const ContentAsset& asset);
    // Throws std::runtime_error "<fileName>: <fault> at byte N".
    static std::vector<ContentAsset> Read(std::span<const std::uint8_t> bytes, const std::string& fileName);
};

}  // namespace wrenly::Content
