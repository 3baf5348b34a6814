#pragma once
// One cached content item: the downloaded file (none for videos) and the settings it came with.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/wrenly/ContentEntry.h"

namespace wrenly::Content {

struct ContentAsset {
    std::string Id;
    Config::ContentType Type = Config::ContentType::Unknown;
    std::string FilePath;
    std::optional<std::vector<std::uint8_t>> Bytes;
    std::int64_t FileTimestamp = 0;
    std::int64_t MetaTimestamp = 0;
    std::string TargetUrl;
    std::int32_t ShowLimit = 0;
    std::int64_t ValidTo = 0;

    bool operator==(const ContentAsset&) const = default;
};

}  // namespace wrenly::Content
