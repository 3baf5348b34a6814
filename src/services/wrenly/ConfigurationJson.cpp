/*
 * Converts between the JSON document and ConfigurationJson, checking shape only: objects, lists
 * and texts must be where they are expected, while numbers stay unparsed text. Decode bounds the
 * size, parses, and lets Read walk the tree. The helpers below Read carry the JSON path along and
 * throw ShapeError at the first mismatch, which Decode turns into its error text. ToJson goes the
 * other way and keeps absent fields absent.
 */
#include "services/wrenly/ConfigurationJson.h"

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/JsonLimits.h"

namespace wrenly::Config {
namespace {

using Json = nlohmann::json;
using Text = ConfigurationJson::Text;

// A shape error: the JSON path of the value and what is wrong with it.
struct ShapeError : std::runtime_error {
    // The path is kept apart from the message so that Decode can put the place before the reason.
    ShapeError(std::string path, const std::string& message) : std::runtime_error(message), path(std::move(path)) {}
    std::string path;
};

std::string Step(const std::string& path, std::string_view key) { return path + "/" + engine::JsonLimits::PathStep(key); }

// Missing and null both leave out as it was, which is absent for a fresh entry. Other kinds are
// refused, even a plain number: "weight": 5 in the first network fails at /networks/0/weight,
// while "weight": "5" is read.
void ReadText(const Json& object, const std::string& path, const char* key, Text& out) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return;
    if (!it->is_string())
        throw ShapeError(Step(path, key), "must be a text, not " + engine::JsonLimits::Describe(*it));
    out = it->get<std::string>();
}

// The entries of a list; null counts as absent.
const Json* List(const Json& object, const std::string& path, const char* key) {
    auto it = object.find(key);
    if (it == object.end() || it->is_null()) return nullptr;
    if (!it->is_array()) throw ShapeError(Step(path, key), "must be a list, not " + engine::JsonLimits::Describe(*it));
    // Points into the parsed document, so it is valid only as long as that document.
    return &*it;
}

// Reads a list whose items must all be objects. One bad item throws and the whole list is lost, so
// callers never get a partial one. Indices in the path start at 0: the third item of /networks is
// /networks/2.
template <class Entry, class ReadEntry>
std::vector<Entry> Entries(const Json& list, const std::string& path, ReadEntry read) {
    std::vector<Entry> entries;
    entries.reserve(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        std::string at = path + "/" + std::to_string(i);
        if (!list[i].is_object()) throw ShapeError(at, "must be an object, not " + engine::JsonLimits::Describe(list[i]));
        // The entry is created in place and filled through the reference, which is finished with
        // before the next one is added.
        read(list[i], at, entries.emplace_back());
    }
    return entries;
}

// Builds into a local value, so a throw halfway leaves nothing behind in Decode's out. Unknown
// keys are ignored, and a missing key is no error at this stage.
ConfigurationJson Read(const Json& doc) {
    if (!doc.is_object()) throw ShapeError("", "the document must be an object, not " + engine::JsonLimits::Describe(doc));
    ConfigurationJson out;
    // An empty root makes top-level paths start with a single slash, as in /app_id.
    const std::string root;
    ReadText(doc, root, "app_id", out.app_id);
    ReadText(doc, root, "config_ts", out.config_ts);
    ReadText(doc, root, "adn_ts", out.adn_ts);
    ReadText(doc, root, "cdn_ts", out.cdn_ts);
    ReadText(doc, root, "meta_ts", out.meta_ts);
    if (const Json* list = List(doc, root, "networks")) {
        out.networks = Entries<ConfigurationJson::NetworkJson>(
            *list, "/networks", [](const Json& e, const std::string& at, ConfigurationJson::NetworkJson& n) {
                ReadText(e, at, "network_id", n.network_id);
                ReadText(e, at, "type_id", n.type_id);
                ReadText(e, at, "network_iid", n.network_iid);
                ReadText(e, at, "type_iid", n.type_iid);
                ReadText(e, at, "weight", n.weight);
            });
    }
    // Content is set only when the key holds a list. An empty list gives a present but empty
    // value, which differs from a missing or null key; networks and meta do not make that
    // difference.
    if (const Json* list = List(doc, root, "content")) {
        out.content = Entries<ConfigurationJson::ContentJson>(
            *list, "/content", [](const Json& e, const std::string& at, ConfigurationJson::ContentJson& c) {
                ReadText(e, at, "name", c.name);
                ReadText(e, at, "type", c.type);
                ReadText(e, at, "file", c.file);
                ReadText(e, at, "validto", c.validto);
                ReadText(e, at, "limit", c.limit);
                ReadText(e, at, "url", c.url);
                ReadText(e, at, "metats", c.metats);
                ReadText(e, at, "filets", c.filets);
            });
    }
    if (const Json* list = List(doc, root, "meta")) {
        out.meta = Entries<ConfigurationJson::MetaJson>(
            *list, "/meta", [](const Json& e, const std::string& at, ConfigurationJson::MetaJson& m) {
                ReadText(e, at, "key", m.key);
                ReadText(e, at, "value", m.value);
            });
    }
    return out;
}

void Put(Json& object, const char* key, const Text& value) {
    if (value) object[key] = *value;
}

}  // namespace

bool ConfigurationJson::Decode(std::string_view text, std::string_view source, ConfigurationJson& out,
                               std::string& error) {
    // Cleared first, so each failing return below leaves out empty, whatever it held before.
    out = ConfigurationJson();
    std::string prefix = std::string(source) + ": ";
    // Checked before parsing, so an oversized text costs no parsing work; a text of exactly the
    // limit still passes.
    if (text.size() > engine::JsonLimits::kMaxFileBytes) {
        error = prefix + "larger than " + std::to_string(engine::JsonLimits::kMaxFileBytes) + " bytes";
        return false;
    }
    Json doc;
    engine::JsonParseError parseError;
    // The parser quotes what it read and paths hold the server's keys: no raw byte reaches the log.
    if (!engine::JsonLimits::Parse(text, doc, parseError)) {
        error = prefix + engine::JsonLimits::Printable(parseError.where + ": " + parseError.message);
        return false;
    }
    try {
        out = Read(doc);
    } catch (const ShapeError& e) {
        // An error at the root has an empty path and is shown as "/", which keeps the form source,
        // place, reason.
        error = prefix + engine::JsonLimits::Printable((e.path.empty() ? std::string("/") : e.path) + ": " + e.what());
        return false;
    }
    return true;
}

Json ConfigurationJson::ToJson() const {
    // Starts as an object because a default Json value is null. The same holds for the entries
    // below: one without any field is written as {}, which Decode accepts, whereas a null item
    // would be refused.
    Json doc = Json::object();
    Put(doc, "app_id", app_id);
    Put(doc, "config_ts", config_ts);
    Put(doc, "adn_ts", adn_ts);
    Put(doc, "cdn_ts", cdn_ts);
    Put(doc, "meta_ts", meta_ts);
    // Written even when empty, as is the meta list. The reference is used only until the loop
    // ends, before further keys are added to doc.
    Json& networkList = doc["networks"] = Json::array();
    for (const NetworkJson& n : networks) {
        Json e = Json::object();
        Put(e, "network_id", n.network_id);
        Put(e, "type_id", n.type_id);
        Put(e, "network_iid", n.network_iid);
        Put(e, "type_iid", n.type_iid);
        Put(e, "weight", n.weight);
        networkList.push_back(std::move(e));
    }
    // Left out when absent, so reading the result again still tells no content list from an empty
    // one.
    if (content) {
        Json& contentList = doc["content"] = Json::array();
        for (const ContentJson& c : *content) {
            Json e = Json::object();
            Put(e, "name", c.name);
            Put(e, "type", c.type);
            Put(e, "file", c.file);
            Put(e, "validto", c.validto);
            Put(e, "limit", c.limit);
            Put(e, "url", c.url);
            Put(e, "metats", c.metats);
            Put(e, "filets", c.filets);
            contentList.push_back(std::move(e));
        }
    }
    Json& metaList = doc["meta"] = Json::array();
    for (const MetaJson& m : meta) {
        Json e = Json::object();
        Put(e, "key", m.key);
        Put(e, "value", m.value);
        metaList.push_back(std::move(e));
    }
    return doc;
}

}  // namespace wrenly::Config
