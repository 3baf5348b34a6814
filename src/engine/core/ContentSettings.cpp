/*
 * Reads the three settings files at the top of the content folder into one ContentSettings. Load
 * takes the build list first and gives up if it is missing, malformed or not an object; layers and
 * labels follow and may be absent. Faults go to the report sink, and a faulty scene entry does not
 * stop the ones after it from being read.
 */
#include "engine/core/ContentSettings.h"

#include <nlohmann/json.hpp>

#include "engine/core/ContentLoader.h"
#include "engine/core/Files.h"
#include "engine/core/JsonLimits.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// An empty directory gives the bare name, so the path does not turn into "/build.json" at the file
// system root.
std::string InFolder(const std::string& directory, const char* name) {
    return directory.empty() ? std::string(name) : directory + "/" + name;
}

// Reads a settings file; false (reported unless it is merely missing and optional) when unusable.
bool ReadSettingsFile(const std::string& file, bool required, Json& doc, const ContentProblemSink& report) {
    if (!Files::Exists(file)) {
        if (required) report({file, "", "no such file: the content folder needs its build list"});
        return false;
    }
    // A file that exists but does not parse is reported even when it is optional; only absence is
    // forgiven.
    JsonParseError error;
    if (!JsonLimits::ReadFile(file, doc, error)) {
        report({file, error.where, error.message});
        return false;
    }
    return true;
}

// Expects doc to be an object, which Load has checked. Unknown keys are reported but do not cost
// the scene its place; a missing or unusable path does.
void ReadBuildList(const Json& doc, const std::string& file, std::vector<SceneBuildEntry>& scenes,
                   const ContentProblemSink& report) {
    for (auto& [key, value] : doc.items())
        if (key != "scenes") report({file, "/" + JsonLimits::PathStep(key), "unknown key \"" + key + "\""});
    auto list = doc.find("scenes");
    if (list == doc.end() || !list->is_array()) {
        report({file, "/scenes", "expected a list of scenes {\"name\": .., \"path\": ..}"});
        return;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const Json& e = (*list)[i];
        std::string where = "/scenes/" + std::to_string(i);
        if (!e.is_object()) {
            report({file, where, "expected a scene {\"name\": .., \"path\": ..}, got " + JsonLimits::Describe(e)});
            continue;
        }
        for (auto& [key, value] : e.items())
            if (key != "name" && key != "path") report({file, where + "/" + JsonLimits::PathStep(key), "unknown key \"" + key + "\""});
        auto path = e.find("path");
        if (path == e.end() || !path->is_string()) {
            report({file, where + "/path", "expected the path of a .scene.json file"});
            continue;
        }
        std::string error;
        // The normalised form is what gets stored, so "Scenes//Boot.scene.json" is kept as
        // "Scenes/Boot.scene.json".
        std::string normal = ContentLoader::Normalize(path->get<std::string>(), error);
        if (normal.empty() || !normal.ends_with(".scene.json")) {
            report({file, where + "/path", normal.empty() ? error : "a scene file's name ends in .scene.json"});
            continue;
        }
        // The name defaults to the file's name without its extensions.
        std::string name = ContentLoader::NameOf(normal);
        // An empty or non-string name is reported, and the scene stays in the list under the name
        // taken from its file.
        if (auto n = e.find("name"); n != e.end()) {
            if (n->is_string() && !n->get_ref<const std::string&>().empty()) name = n->get<std::string>();
            else report({file, where + "/name", "expected a scene name, got " + JsonLimits::Describe(*n)});
        }
        bool duplicate = false;
        // j indexes the scenes kept so far, which is the build index. If the entries at 0 and 2
        // are both "Boot", the second is reported against index 0 and stored as "Boot (2)", so
        // looking up "Boot" still means the first.
        for (size_t j = 0; j < scenes.size(); ++j)
            if (scenes[j].name == name) {
                report({file, where + "/name", "scene name \"" + name + "\" is already build index " + std::to_string(j)});
                duplicate = true;
            }
        // Kept all the same, so that the indices after it stay what the file says.
        scenes.push_back({duplicate ? name + " (" + std::to_string(i) + ")" : name, normal});
    }
}

}  // namespace

// Starts from an empty object, so loading again replaces the earlier settings and does not append
// to them. True means that build.json was a readable object, not that it was free of faults: a
// missing "scenes" list is reported and leaves scenes empty.
bool ContentSettings::Load(const std::string& directory, const ContentProblemSink& report) {
    *this = ContentSettings{};
    Json doc;
    std::string buildFile = InFolder(directory, kBuildFile);
    if (!ReadSettingsFile(buildFile, true, doc, report)) return false;
    if (!doc.is_object()) {
        report({buildFile, "", "expected {\"scenes\": [..]}, got " + JsonLimits::Describe(doc)});
        return false;
    }
    ReadBuildList(doc, buildFile, scenes, report);
    std::string layersFile = InFolder(directory, kLayersFile);
    // doc is reused for the next file; it is used only when ReadSettingsFile returned true, so a
    // missing layers.json does not make the build list be read as layers.
    if (ReadSettingsFile(layersFile, false, doc, report)) layers.Load(doc, layersFile, report);
    std::string labelsFile = InFolder(directory, kLabelsFile);
    if (ReadSettingsFile(labelsFile, false, doc, report)) labels.Load(doc, labelsFile, report);
    return true;
}

}  // namespace engine
