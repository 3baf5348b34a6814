#pragma once
// One remote setting. A document may leave out the value: the key then exists without one.

#include <optional>
#include <string>

namespace wrenly::Config {

struct MetadataEntry {
    std::string Key;
    std::optional<std::string> Value;

    bool operator==(const MetadataEntry&) const = default;
};

}  // namespace wrenly::Config
