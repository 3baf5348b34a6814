#pragma once
// The configuration document as it was sent: one field per key, every scalar still text (absent
// when the key is missing or null). Decode reads outside text through the engine's bounded JSON
// reader; a failure names the source and the place.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace wrenly::Config {

struct ConfigurationJson {
    using Text = std::optional<std::string>;

    struct NetworkJson {
        Text network_id, type_id, network_iid, type_iid, weight;
    };
    struct ContentJson {
        Text name, type, file, validto, limit, url, metats, filets;
    };
    struct MetaJson {
        Text key, value;
    };

    Text app_id, config_ts, adn_ts, cdn_ts, meta_ts;
    std::vector<NetworkJson> networks;
    std::optional<std::vector<ContentJson>> content;
    std::vector<MetaJson> meta;

    // False with "<source>: <place>: <reason>" in error; out is left empty then.
    static bool Decode(std::string_view text, std::string_view source, ConfigurationJson& out, std::string& error);
    // The document again, for the log.
    nlohmann::json ToJson() const;
};

}  // namespace wrenly::Config
