#pragma once
// The parsed remote configuration. Content stays absent when the document has no content list.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "services/wrenly/AdsNetworkInfo.h"
#include "services/wrenly/ContentEntry.h"
#include "services/wrenly/MetadataEntry.h"

namespace wrenly::Config {

struct Configuration {
    std::string ApplicationKey;
    std::int64_t ConfigurationTimestamp = 0;
    std::int64_t AdsNetworksTimestamp = 0;
    std::int64_t ContentTimestamp = 0;
    std::int64_t MetadataTimestamp = 0;
    std::vector<AdsNetworkInfo> AdsNetworks;
    std::optional<std::vector<ContentEntry>> Content;
    std::vector<MetadataEntry> Metadata;
};

}  // namespace wrenly::Config
