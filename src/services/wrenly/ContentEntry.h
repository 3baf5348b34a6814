#pragma once
// One downloadable content item from the remote configuration.

#include <cstdint>
#include <string>

namespace wrenly::Config {

enum class ContentType { Unknown = 0, Image = 1, Gif = 2, Video = 3 };

struct ContentEntry {
    std::string Name;
    ContentType Type = ContentType::Unknown;
    std::string FilePath;
    std::int64_t ValidTo = 0;  // seconds since 1970 UTC; 0: no end
    std::int32_t Limit = 0;
    std::string Url;
    std::int64_t MetaTimestamp = 0;
    std::int64_t FileTimestamp = 0;

    bool operator==(const ContentEntry&) const = default;
};

}  // namespace wrenly::Config
