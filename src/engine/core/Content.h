#pragma once
// Designer data under the content folder: scenes, object templates, data assets, the build list,
// layer names, asset labels, and the kinds other libraries teach it (sprite sheets, sounds...).
// docs/content-format.md describes every file.
//
//   Content::Initialize("content", error);          // build list and scene builder installed
//   auto* model = Content::Load<GameModel>("Data/GameModel.asset.json");
//   GameObject* bee = Content::LoadTemplate("Templates/Bee.template.json");
//   Content::LoadAssetsByLabelAsync<Tile>("Tile", [](Tile* t) { ... }, [](auto& all) { ... });
//
// Every asset is loaded once per path and shared: loading the same path again gives the same
// object. Faults in files are logged with the file and the JSON path; the object or field at fault
// is skipped and the rest loads.

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AssetLabels.h"
#include "engine/core/AssetLoader.h"
#include "engine/core/ContentProblem.h"
#include "engine/core/GameObject.h"

namespace engine {

class ContentLoader;
class LayerNames;
class Scene;

class Content {
public:
    // Set-up.
    // Reads build.json, layers.json and labels.json of the folder, installs the build list and the
    // scene builder in the SceneManager, and forgets everything loaded before. False (with the
    // reason) when the build list cannot be read.
    static bool Initialize(const std::string& contentDir, std::string& error);
    // The content folder ("content" until Initialize says otherwise).
    static const std::string& Directory();
    static const LayerNames& Layers();
    // Forgets every loaded asset and template (Refs to them read as none) and pending label loads.
    static void Reset();

    // Loading.
    // An asset by reference: "Data/GameModel.asset.json", "Data/Values.asset.json#Lifes",
    // "Sprites/hero.sheet.json#idle_0", "Templates/Bee.template.json". Null (logged) when it fails.
    static Object* Load(std::string_view reference);
    template <class T>
    static T* Load(std::string_view reference) {
        return dynamic_cast<T*>(Load(reference));
    }
    // An object template (never in a scene; copy it with Instantiate).
    static GameObject* LoadTemplate(std::string_view path);
    // The "UniqueId" text of a loaded template, or null.
    static const std::string* TemplateUniqueId(const GameObject& templateRoot);
    // Builds a scene file's objects into a scene (what the scene manager's builder calls).
    static bool BuildScene(Scene& scene, const std::string& path, std::string& error);
    // Teaches the loader a kind of file by the end of its name (".sheet.json", ".wav").
    static void RegisterAssetLoader(std::string suffix, AssetLoader loader);

    // Asset labels (labels.json). The assets are delivered on the following frames, by Pump:
    // perAsset once per asset in label order (null for one that failed to load), then done with
    // all that loaded. Nothing is delivered once `owner` (when given) is destroyed.
    using AssetCallback = std::function<void(Object*)>;
    using DoneCallback = std::function<void(const std::vector<Object*>&)>;
    static std::shared_ptr<AssetsLoadOperation> LoadAssetsByLabelAsync(std::string_view label, AssetCallback perAsset,
                                                                       DoneCallback done = {}, Object* owner = nullptr);
    // The same, each asset as a T (null for one of another type).
    template <class T>
    static std::shared_ptr<AssetsLoadOperation> LoadAssetsByLabelAsync(std::string_view label, std::function<void(T*)> perAsset,
                                                                       std::function<void(const std::vector<T*>&)> done = {},
                                                                       Object* owner = nullptr);
    // The references carrying a label, in the order its loads deliver them; null for an unknown label.
    static const std::vector<std::string>* LabelReferences(std::string_view label);
    // Delivers pending label loads (up to kAssetsPerPump assets); the engine calls it once a frame.
    static void Pump();
    static constexpr size_t kAssetsPerPump = 64;

    // Checking (woodhew --check-content; ContentChecker.h tells what is checked).
    // Loads every scene, template and data asset of the content folder without running the game
    // and returns every problem found.
    static std::vector<ContentProblem> CheckAll();
    // Checks contentDir and prints each problem on its own line (to stdout unless told); returns
    // the exit code: 0 when clean, 1 when there are problems. Needs no Initialize.
    static int CheckAndPrint(const std::string& contentDir);
    static int CheckAndPrint(const std::string& contentDir, std::ostream& out);

    // The loader behind it all (Resources uses it).
    static ContentLoader& Loader();
};

template <class T>
std::shared_ptr<AssetsLoadOperation> Content::LoadAssetsByLabelAsync(std::string_view label, std::function<void(T*)> perAsset,
                                                                     std::function<void(const std::vector<T*>&)> done,
                                                                     Object* owner) {
    AssetCallback each;
    if (perAsset) each = [perAsset = std::move(perAsset)](Object* o) { perAsset(dynamic_cast<T*>(o)); };
    DoneCallback all;
    if (done)
        all = [done = std::move(done)](const std::vector<Object*>& objects) {
            std::vector<T*> typed;
            for (Object* o : objects)
                if (auto* t = dynamic_cast<T*>(o)) typed.push_back(t);
            done(typed);
        };
    return LoadAssetsByLabelAsync(label, std::move(each), std::move(all), owner);
}

}  // namespace engine
