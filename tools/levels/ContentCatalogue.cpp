/*
 * Builds an in-memory index of the content folder that level sources are checked against. Read
 * walks the templates, then takes tiles, music ids, the background count and the layers from
 * single JSON files, filling one local catalogue. A problem in one source is added to the error
 * list and the next source is still read, so one run can report several; the catalogue is handed
 * out only if nothing was added. The lookups then work on this data without touching the disk, and
 * the pointers they return point into the catalogue.
 */
#include "ContentCatalogue.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace levels {
namespace {

namespace fs = std::filesystem;
using json = nlohmann::json;
using KeyValue = ContentCatalogue::KeyValue;

// Parses contentDir/path into `out`. On failure it fills `error` and leaves `out` as it was. On
// success it does not touch `error`, so a caller that reuses the string has to clear it first.
bool ReadJson(const std::string& contentDir, const std::string& path, json& out, std::string& error) {
    std::ifstream in(contentDir + "/" + path, std::ios::binary);
    if (!in) {
        error = contentDir + "/" + path + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        out = json::parse(text.str());
        return true;
    } catch (const json::exception& e) {
        error = contentDir + "/" + path + ": " + e.what();
        return false;
    }
}

// A component type as content writes it: the full dotted name, or the short one.
bool IsType(const json& component, std::string_view fullName) {
    // These checks come first because operator[] on a const json must not be used with an absent
    // key.
    if (!component.is_object() || !component.contains("type") || !component["type"].is_string()) return false;
    const std::string type = component["type"].get<std::string>();
    // A short name has to begin right after a dot: "MusicController" and "Audio.MusicController"
    // match "Core.Audio.MusicController", but "Controller" does not, as the character before it is
    // 'c'.
    return type == fullName || (fullName.ends_with(type) && fullName.size() > type.size() &&
                                fullName[fullName.size() - type.size() - 1] == '.');
}

// The pointer refers into `component`, so it is valid only while that JSON document lives. Null
// means that there are no fields or that they are not an object.
const json* FieldsOf(const json& component) {
    auto it = component.find("fields");
    return it != component.end() && it->is_object() ? &*it : nullptr;
}

// Every component of an object and its children, depth first.
template <class F>
void EachComponent(const json& object, F&& visit) {
    if (!object.is_object()) return;
    // The visitor gets the owning object along with the component, because a layer's name is on
    // the object and its id in the component.
    if (auto it = object.find("components"); it != object.end() && it->is_array())
        for (const json& c : *it) visit(object, c);
    if (auto it = object.find("children"); it != object.end() && it->is_array())
        for (const json& child : *it) EachComponent(child, visit);
}

// An absent key, a value that is not a string and an empty string all give "", so callers cannot
// tell them apart.
std::string Text(const json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Accepts the enum's number, 0 to 4, or its exact name. Anything else, such as 5 or "string",
// gives none.
std::optional<KeyValue::ValueTypes> ValueTypeOf(const json& value) {
    static const std::pair<const char*, KeyValue::ValueTypes> names[] = {
        {"String", KeyValue::ValueTypes::String}, {"Integer", KeyValue::ValueTypes::Integer},
        {"Float", KeyValue::ValueTypes::Float},   {"Boolean", KeyValue::ValueTypes::Boolean},
        {"Option", KeyValue::ValueTypes::Option}};
    if (value.is_number_integer()) {
        int v = value.get<int>();
        if (v >= 0 && v <= 4) return static_cast<KeyValue::ValueTypes>(v);
    } else if (value.is_string()) {
        for (auto& [name, type] : names)
            if (value.get<std::string>() == name) return type;
    }
    return std::nullopt;
}

// The "_keyValues" of the template's own property bag, or of the template it is built on.
std::optional<std::vector<KeyValue>> TemplateProperties(const std::string& contentDir, const json& root, int depth) {
    if (auto it = root.find("components"); it != root.end() && it->is_array())
        for (const json& c : *it) {
            // Only the root's own components are searched, not its children, and the first
            // property bag found decides the result.
            if (!IsType(c, "Game.Gameplay.Common.PrefabProperties")) continue;
            std::vector<KeyValue> entries;
            const json* fields = FieldsOf(c);
            // A bag without a list gives an empty list, not none. It also ends the search, so the
            // base template's entries are not taken instead.
            if (!fields || !fields->contains("_keyValues") || !(*fields)["_keyValues"].is_array()) return entries;
            for (const json& e : (*fields)["_keyValues"]) {
                if (!e.is_object()) continue;
                KeyValue kv;
                kv.Key = Text(e, "Key");
                kv.Value = Text(e, "Value");
                // An unknown type counts as String, while an entry without "ValueType" keeps the
                // default of KeyValue.
                if (auto t = e.find("ValueType"); t != e.end()) kv.ValueType = ValueTypeOf(*t).value_or(KeyValue::ValueTypes::String);
                if (auto o = e.find("Options"); o != e.end() && o->is_array())
                    for (const json& option : *o)
                        if (option.is_object()) kv.Options->push_back({Text(option, "Name"), Text(option, "SpriteName")});
                entries.push_back(std::move(kv));
            }
            return entries;
        }
    std::string base = Text(root, "template");
    json baseRoot;
    std::string error;
    // The depth limit ends the recursion when templates name each other as base in a circle. A
    // base that cannot be read counts as having no properties.
    if (!base.empty() && depth < 32 && ReadJson(contentDir, base, baseRoot, error))
        return TemplateProperties(contentDir, baseRoot, depth + 1);
    return std::nullopt;
}

// "Tiles/ForestGround.asset.json" -> "ForestGround": the file's name up to its first dot.
std::string AssetName(const std::string& path) {
    // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
    // used.
    std::string leaf = path.substr(path.find_last_of('/') + 1);
    return leaf.substr(0, leaf.find('.'));
}

}  // namespace

std::optional<ContentCatalogue> ContentCatalogue::Read(const std::string& contentDir, std::vector<std::string>& errors) {
    ContentCatalogue c;
    // The caller's list may already hold errors, so success is judged by growth and not by
    // emptiness.
    const size_t errorsBefore = errors.size();
    std::error_code ec;
    const fs::path templates = fs::path(contentDir) / kTemplatesFolder;
    std::vector<std::string> files;
    for (fs::recursive_directory_iterator it(templates, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().filename().string().ends_with(".template.json"))
            files.push_back(it->path().lexically_relative(contentDir).generic_string());
    // Directory iteration has no fixed order; sorting makes the errors come out in the same order
    // on each run.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
        json root;
        std::string error;
        if (!ReadJson(contentDir, file, root, error) || !root.is_object()) {
            // An empty error here means that the file parsed but its root is not an object.
            errors.push_back(error.empty() ? contentDir + "/" + file + ": not an object" : error);
            continue;
        }
        // Cuts the folder with its slash and then the ending: "Templates/Traps/Saw.template.json"
        // becomes "Traps/Saw".
        std::string name = file.substr(std::string(kTemplatesFolder).size() + 1);
        name.resize(name.size() - std::string(".template.json").size());
        Template t{file, std::nullopt, TemplateProperties(contentDir, root, 0)};
        // An empty UniqueId is treated like an absent one, so the compiler reports both in the
        // same way.
        if (auto id = root.find("UniqueId"); id != root.end() && id->is_string() && !id->get<std::string>().empty())
            t.uniqueId = id->get<std::string>();
        c.templates_.emplace(name, std::move(t));
    }

    json labels;
    std::string error;
    if (ReadJson(contentDir, kLabelsFile, labels, error) && labels.is_object()) {
        // Tiles are keyed by asset name alone. If two paths share a name, emplace keeps the first
        // one listed.
        if (auto tiles = labels.find("Tile"); tiles != labels.end() && tiles->is_array())
            for (const json& path : *tiles)
                if (path.is_string()) c.tiles_.emplace(AssetName(path.get<std::string>()), path.get<std::string>());
    } else {
        errors.push_back(error.empty() ? contentDir + "/" + kLabelsFile + ": not an object" : error);
    }

    json audio;
    error.clear();
    if (ReadJson(contentDir, kAudioTemplate, audio, error)) {
        EachComponent(audio, [&](const json&, const json& component) {
            const json* fields = FieldsOf(component);
            if (!IsType(component, "Core.Audio.MusicController") || !fields || !fields->contains("_musics")) return;
            for (const json& m : (*fields)["_musics"])
                if (m.is_object()) c.music_.push_back(Text(m, "MusicId"));
        });
    } else {
        errors.push_back(error);
    }

    json backgrounds;
    error.clear();
    if (ReadJson(contentDir, kBackgroundsTemplate, backgrounds, error)) {
        EachComponent(backgrounds, [&](const json&, const json& component) {
            const json* fields = FieldsOf(component);
            // Without a matching controller the count stays 0; with several, the last one visited
            // sets it.
            if (IsType(component, "Game.Graphics.BackgroundController") && fields && fields->contains("_backgrounds") &&
                (*fields)["_backgrounds"].is_array())
                c.backgroundCount_ = static_cast<int>((*fields)["_backgrounds"].size());
        });
    } else {
        errors.push_back(error);
    }

    json scene;
    // Cleared because the message below is chosen by whether ReadJson filled it.
    error.clear();
    if (ReadJson(contentDir, kLevelScene, scene, error) && scene.contains("objects") && scene["objects"].is_array()) {
        for (const json& object : scene["objects"])
            EachComponent(object, [&](const json& owner, const json& component) {
                if (!IsType(component, "MapEditor.MapEditorLayer")) return;
                const json* fields = FieldsOf(component);
                // A layer without a whole-number "_layer" gets id 0.
                int id = fields && fields->contains("_layer") && (*fields)["_layer"].is_number_integer()
                             ? (*fields)["_layer"].get<int>()
                             : 0;
                c.layers_.push_back({Text(owner, "name"), id});
            });
        if (c.layers_.empty()) errors.push_back(contentDir + "/" + kLevelScene + ": no MapEditorLayer in the scene");
    } else {
        errors.push_back(error.empty() ? contentDir + "/" + kLevelScene + ": no \"objects\" list" : error);
    }
    if (errors.size() != errorsBefore) return std::nullopt;
    return c;
}

// Null when the name is unknown. The pointer stays valid as long as this catalogue does.
const ContentCatalogue::Template* ContentCatalogue::FindTemplate(const std::string& name) const {
    auto it = templates_.find(name);
    return it == templates_.end() ? nullptr : &it->second;
}

bool ContentCatalogue::HasMusic(const std::string& id) const {
    return std::find(music_.begin(), music_.end(), id) != music_.end();
}

// The same name gives the same element each time; the compiler relies on this when it compares
// pointers to find a repeated layer.
const ContentCatalogue::Layer* ContentCatalogue::FindLayer(const std::string& name) const {
    for (const Layer& l : layers_)
        if (l.name == name) return &l;
    return nullptr;
}

}  // namespace levels
