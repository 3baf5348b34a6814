#pragma once
// What a level source may name, read from the content folder the way the game finds it: templates
// by file name with their UniqueId and property keys, tiles labelled "Tile" by asset name, the
// music ids of the music controller, the number of backgrounds, and the layers of "PlayLevelAsset".

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "flow/properties/PrefabPropertiesKeyValue.h"

namespace levels {

class ContentCatalogue {
public:
    using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

    struct Template {
        std::string file;                      // content path, for messages
        std::optional<std::string> uniqueId;   // none when the template has no "UniqueId"
        // The template's property entries in order; none when it has no property bag.
        std::optional<std::vector<KeyValue>> properties;
    };
    struct Layer {
        std::string name;
        int id = 0;
    };

    // The content files the catalogue reads (relative to the content folder).
    static constexpr const char* kTemplatesFolder = "Templates";
    static constexpr const char* kLabelsFile = "labels.json";
    static constexpr const char* kAudioTemplate = "Audio/Audio.template.json";
    static constexpr const char* kBackgroundsTemplate = "Templates/Backgrounds.template.json";
    static constexpr const char* kLevelScene = "Scenes/PlayLevelAsset.scene.json";

    // Reads the folder; none with the reasons in errors when a file it needs cannot be used.
    static std::optional<ContentCatalogue> Read(const std::string& contentDir, std::vector<std::string>& errors);

    // By name: "Checkpoint" for Templates/Checkpoint.template.json, "Traps/Saw" for one in a sub-folder.
    const Template* FindTemplate(const std::string& name) const;
    bool HasTile(const std::string& assetName) const { return tiles_.contains(assetName); }
    bool HasMusic(const std::string& id) const;
    int BackgroundCount() const { return backgroundCount_; }
    // In the scene's order; the first of a name wins.
    const std::vector<Layer>& Layers() const { return layers_; }
    const Layer* FindLayer(const std::string& name) const;

private:
    std::map<std::string, Template> templates_;
    std::map<std::string, std::string> tiles_;  // asset name -> content path
    std::vector<std::string> music_;
    int backgroundCount_ = 0;
    std::vector<Layer> layers_;
};

}  // namespace levels
