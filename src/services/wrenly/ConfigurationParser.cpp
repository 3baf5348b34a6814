/*
 * Turns the text fields of a decoded document into typed values and decides which faults are
 * fatal. The timestamps come first, then the networks, the content and the metadata. A missing or
 * unreadable timestamp or network number ends the parse with false, whereas a bad content number
 * is only logged and its entry stays. The small number helpers put the key into the error, and
 * Parse adds the entry's index and the source.
 */
#include "services/wrenly/ConfigurationParser.h"

#include <string>

#include "engine/core/Format.h"
#include "services/wrenly/Logger.h"
#include "services/wrenly/NumberText.h"

namespace wrenly::Config {
namespace {

using Utils::Logger;
using Utils::NumberText;
using Text = ConfigurationJson::Text;

// The message names the key; a missing key is a failure too.
template <class T, class ParseFn>
bool Number(const Text& text, const char* key, T& out, std::string& error, ParseFn parse) {
    // This makes a number required. A caller with an optional one has to test for absence before
    // calling.
    if (!text) {
        error = std::string("\"") + key + "\" is missing";
        return false;
    }
    std::string reason;
    if (!parse(*text, out, reason)) {
        error = std::string("\"") + key + "\": " + reason;
        return false;
    }
    return true;
}

bool Int32(const Text& t, const char* key, std::int32_t& out, std::string& e) {
    return Number(t, key, out, e, NumberText::ParseInt32);
}
bool Int64(const Text& t, const char* key, std::int64_t& out, std::string& e) {
    return Number(t, key, out, e, NumberText::ParseInt64);
}
bool Double(const Text& t, const char* key, double& out, std::string& e) {
    return Number(t, key, out, e, NumberText::ParseDouble);
}

bool ParseTimestamps(const ConfigurationJson& json, Configuration& c, std::string& error) {
    // The chain stops at the first failure, so error describes that key and the later timestamps
    // keep their 0.
    return Int64(json.config_ts, "config_ts", c.ConfigurationTimestamp, error) &&
           Int64(json.adn_ts, "adn_ts", c.AdsNetworksTimestamp, error) &&
           Int64(json.cdn_ts, "cdn_ts", c.ContentTimestamp, error) &&
           Int64(json.meta_ts, "meta_ts", c.MetadataTimestamp, error);
}

bool ParseNetwork(const ConfigurationJson::NetworkJson& n, AdsNetworkInfo& info, std::string& error) {
    // Names are optional and become "", but both ids and the weight must be present and readable.
    info.NetworkName = n.network_iid.value_or("");
    info.TypeName = n.type_iid.value_or("");
    return Int32(n.network_id, "network_id", info.Id, error) && Int32(n.type_id, "type_id", info.TypeId, error) &&
           Double(n.weight, "weight", info._weight, error);
}

// The optional numbers in their order; the first bad one ends the entry, the later ones stay 0.
bool ParseContentNumbers(const ConfigurationJson::ContentJson& c, ContentEntry& entry, std::string& error) {
    // An absent number passes and keeps its default. With validto "100", limit "x" and metats "5",
    // ValidTo becomes 100, limit fails, and metats is never read.
    return (!c.validto || Int64(c.validto, "validto", entry.ValidTo, error)) &&
           (!c.limit || Int32(c.limit, "limit", entry.Limit, error)) &&
           (!c.metats || Int64(c.metats, "metats", entry.MetaTimestamp, error)) &&
           (!c.filets || Int64(c.filets, "filets", entry.FileTimestamp, error));
}

}  // namespace

bool ConfigurationParser::Parse(const ConfigurationJson& json, std::shared_ptr<Configuration>& configuration,
                                std::string_view source) {
    std::string in = source.empty() ? std::string() : " in " + std::string(source);
    // A new object is made at once, so the pointer is set even when false is returned, with only
    // the part read so far. The return value decides whether it may be used; an older
    // configuration held elsewhere is not changed.
    configuration = std::make_shared<Configuration>();
    Configuration& c = *configuration;
    c.ApplicationKey = json.app_id.value_or("");

    std::string error;
    if (!ParseTimestamps(json, c, error)) {
        Logger::Error(engine::Format("timestamps parser error: {0}", error + in));
        return false;
    }

    for (size_t i = 0; i < json.networks.size(); ++i) {
        AdsNetworkInfo info;
        if (!ParseNetwork(json.networks[i], info, error)) {
            // An entry with index 2 and no weight reads: networks entry 2, "weight" is missing,
            // followed by the source.
            Logger::Error(engine::Format("ads network parser error: {0}",
                                         "networks entry " + std::to_string(i) + ", " + error + in));
            return false;
        }
        // Added only after its numbers were read, unlike content entries, which are added first
        // and therefore stay after an error.
        c.AdsNetworks.push_back(std::move(info));
    }

    if (json.content) {
        // Makes Content present even for an empty list, so that it differs from a document without
        // one.
        c.Content.emplace();
        c.Content->reserve(json.content->size());
        for (size_t i = 0; i < json.content->size(); ++i) {
            const ConfigurationJson::ContentJson& item = (*json.content)[i];
            ContentEntry& entry = c.Content->emplace_back();
            entry.Name = item.name.value_or("");
            entry.Type = ParseContentType(item.type.value_or(""));
            entry.FilePath = item.file.value_or("");
            entry.Url = item.url.value_or("");
            if (!ParseContentNumbers(item, entry, error))
                Logger::Error("content parse error: content entry " + std::to_string(i) + ", " + error + in);
        }
    }

    c.Metadata.reserve(json.meta.size());
    // A missing key becomes "", while the value is passed on as optional, so a missing value is
    // still distinct from an empty one. Duplicate keys are all kept, in document order.
    for (const ConfigurationJson::MetaJson& m : json.meta) c.Metadata.push_back({m.key.value_or(""), m.value});
    return true;
}

// The comparison is exact: "Image" or a missing type gives Unknown, and the entry is kept without
// an error.
ContentType ConfigurationParser::ParseContentType(std::string_view typeString) {
    if (typeString == "image") return ContentType::Image;
    if (typeString == "gif") return ContentType::Gif;
    if (typeString == "video") return ContentType::Video;
    return ContentType::Unknown;
}

}  // namespace wrenly::Config
