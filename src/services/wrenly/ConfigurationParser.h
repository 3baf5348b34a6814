#pragma once
// Turns the decoded document into the configuration. Bad time stamps or a bad network entry make
// the whole configuration invalid; a bad number in a content entry only cuts that entry short.

#include <memory>
#include <string_view>

#include "services/wrenly/Configuration.h"
#include "services/wrenly/ConfigurationJson.h"

namespace wrenly::Config {

class ConfigurationParser {
public:
    // configuration is replaced at once, so the caller holds the partly parsed object also when
    // this answers false (each failure is logged, naming source when one is given).
    static bool Parse(const ConfigurationJson& json, std::shared_ptr<Configuration>& configuration,
                      std::string_view source = {});
    // Exact matches of "image", "gif" and "video"; anything else is Unknown.
    static ContentType ParseContentType(std::string_view typeString);
};

}  // namespace wrenly::Config
