#pragma once
// One promoted video with its optional still image, and how often it may still be shown. The
// counters live in the stored settings under the asset's id and restart at the asset's limit
// whenever the configuration publishes a newer file or settings time stamp for it.

#include <cstdint>
#include <memory>
#include <string>

#include "services/content_cache/ContentAsset.h"

namespace engine::render {
class Texture;
}

namespace wrenly::CrossPromo {

class CrossPromoData {
public:
    static constexpr const char* ShowCounterPrefix = "ShowCounter_";
    static constexpr const char* FileTimestampPrefix = "FileTimestamp_";
    static constexpr const char* MetaTimestampPrefix = "MetaTimestamp_";

    // Keeps the stored counters when they are at least as new as the asset's, else restarts them.
    explicit CrossPromoData(Content::ContentAsset asset);

    Content::ContentAsset VideoAsset;
    std::shared_ptr<engine::render::Texture> StaticFrame;

    const std::string& PrefId() const { return VideoAsset.Id; }
    int ShowCounter() const;
    void ShowCounter(int value);
    // 0 when absent or not a number.
    std::int64_t FileTimestamp() const;
    std::int64_t MetaTimestamp() const;
};

}  // namespace wrenly::CrossPromo
