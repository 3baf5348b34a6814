#pragma once
// The settings files at the top of the content folder:
//   build.json   {"scenes": [{"name": "Boot", "path": "Scenes/Boot.scene.json"}, ...]}  (required)
//   layers.json  {"0": "Default", "9": "Enemy", ...}                                     (optional)
//   labels.json  {"Tile": ["Tiles/Grass.asset.json", ...], ...}                          (optional)

#include <string>
#include <vector>

#include "engine/core/AssetLabels.h"
#include "engine/core/ContentProblem.h"
#include "engine/core/LayerNames.h"
#include "engine/core/SceneManager.h"

namespace engine {

class ContentSettings {
public:
    static constexpr const char* kBuildFile = "build.json";
    static constexpr const char* kLayersFile = "layers.json";
    static constexpr const char* kLabelsFile = "labels.json";

    // Reads the three files of `directory`; every fault is reported. False when the build list
    // cannot be read at all (a missing or malformed build.json).
    bool Load(const std::string& directory, const ContentProblemSink& report);

    std::vector<SceneBuildEntry> scenes;
    LayerNames layers;
    AssetLabels labels;
};

}  // namespace engine
