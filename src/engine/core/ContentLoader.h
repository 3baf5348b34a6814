#pragma once
// Engine-internal: the loader behind Content and Resources. It owns every asset it loaded (data
// assets, text assets, the kinds of registered loaders) and the templates it built, one per content
// path, and reports every fault of a file through its sink. Game code uses Content and Resources.
//
// Kinds of file, by the end of the name:
//   .scene.json     a scene (built into a Scene; never an asset)
//   .template.json  an object template, built once as a template object
//   .asset.json     a data asset (and its named sub-assets), OnAfterLoad called once loaded
//   a suffix registered with RegisterLoader (".sheet.json", ".wav"...): that loader
//   anything else   a TextAsset of the file's bytes

#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetLoader.h"
#include "engine/core/ContentProblem.h"
#include "engine/core/DataAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

class LayerNames;
class Scene;

class ContentLoader {
public:
    struct Options {
        std::string directory;              // the content folder ("content")
        const LayerNames* layers = nullptr;
        ContentProblemSink report;
        bool checking = false;  // the content checker: no OnAfterLoad / OnAfterDeserialize
    };

    explicit ContentLoader(Options options);
    // Destroys the templates it built; its assets go with it (Refs to them read as none).
    ~ContentLoader();
    ContentLoader(const ContentLoader&) = delete;
    ContentLoader& operator=(const ContentLoader&) = delete;

    // Any asset by reference: "Folder/File.ext" or "Folder/File.ext#part". Null with the reason.
    Object* Load(std::string_view reference, std::string& error);
    GameObject* LoadTemplate(std::string_view path, std::string& error);
    // Builds a scene file's objects into scene (inside the caller's build scope). False when the
    // file cannot be used at all; faults of single objects are reported and those objects skipped.
    bool BuildScene(Scene& scene, std::string_view path, std::string& error);
    // Loads a file of any kind from text already in memory, as if it were at contentPath (checking
    // a single file); a scene is built into a scratch scene and thrown away.
    void LoadDocument(const nlohmann::json& doc, std::string_view contentPath);
    // Builds a scene file into a scratch scene and throws it away (checking).
    void CheckScene(std::string_view path);

    // Templates and their "UniqueId" texts, in load order (the checker looks for duplicates).
    const std::string* UniqueIdOf(const GameObject& templateRoot) const;
    std::vector<std::pair<std::string, std::string>> TemplateUniqueIds() const;

    const Options& options() const { return options_; }
    // The file's path on disk, also the name in messages: directory + "/" + contentPath.
    std::string FilePath(std::string_view contentPath) const;
    void Report(ContentProblem problem) const;

    // "A/./B//C.json" -> "A/B/C.json"; empty with the reason for absolute paths and ".." steps.
    static std::string Normalize(std::string_view path, std::string& error);
    // The name of the file a path names: its last step up to the first dot ("Bee" for
    // "Templates/Bee.template.json").
    static std::string NameOf(std::string_view path);
    // Files whose names end in suffix are loaded by loader (the longest matching suffix wins).
    static void RegisterLoader(std::string suffix, AssetLoader loader);

private:
    friend class ObjectTreeBuilder;
    struct Entry;

    Entry& EntryFor(const std::string& path);
    bool ReadDocument(const std::string& path, nlohmann::json& doc, std::string& error);
    DataAsset* LoadDataAsset(const std::string& path, const nlohmann::json* doc, std::string& error);
    GameObject* BuildTemplate(const std::string& path, const nlohmann::json* doc, std::string& error);
    Object* LoadWithLoader(const std::string& path, const AssetLoader& loader, std::string& error);
    Object* LoadText(const std::string& path, std::string& error);
    void BuildSceneDocument(Scene& scene, const std::string& path, const nlohmann::json& doc);
    // Reads a data asset's fields from the "fields" of `entry` (at `where` in the file).
    void ReadAssetFields(DataAsset& asset, const nlohmann::json& entry, const std::string& path, const std::string& where);

    Options options_;
    std::map<std::string, std::unique_ptr<Entry>, std::less<>> entries_;
    std::vector<std::string> templateOrder_;
    int depth_ = 0;  // files being loaded inside one another
};

}  // namespace engine
