// The remote configuration reader on any bytes: it must never crash, a refusal always says where,
// and whatever decodes parses to a configuration (valid or not) that survives encoding again.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "services/wrenly/ConfigurationJson.h"
#include "services/wrenly/ConfigurationParser.h"
#include "services/wrenly/Logger.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace wrenly::Config;
    wrenly::Utils::Logger::EnableInfos = false;
    wrenly::Utils::Logger::EnableErrors = false;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    ConfigurationJson json;
    std::string error;
    if (!ConfigurationJson::Decode(text, "config.json", json, error)) {
        if (error.rfind("config.json: ", 0) != 0 || error.size() <= 13) std::abort();
        return 0;
    }
    std::shared_ptr<Configuration> configuration;
    ConfigurationParser::Parse(json, configuration);
    if (!configuration) std::abort();
    ConfigurationJson again;
    if (!ConfigurationJson::Decode(json.ToJson().dump(), "again", again, error)) std::abort();
    return 0;
}
