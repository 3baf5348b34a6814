#pragma once
// Starts a campaign level stored as a level file: reads the file at once, builds it with the
// IMapLoader on its object once the scene's catalogue has loaded (whichever comes first), then
// calls the caller back.
//
// The callback runs in the frame after the build, once the built objects have started and read
// their property entries, so that the switch record re-applied from it reaches the switch
// listeners of the rebuilt level. Just before it, the scene's inactive LevelObjectsManager is
// switched on, so it collects the built objects. A level that cannot be read starts nothing: the call answers
// false with the reason (naming the file and the byte), so the caller can leave the level.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/TextAsset.h"
#include "flow/level_format/IMapLoader.h"
#include "flow/level_format/MapSaveData.h"

namespace MapEditor {
class MapEditorAssetsManager;
}

namespace Game::CoreSystems {

class LevelStarterFromTextAsset : public engine::Behaviour {
public:
    // True when the level was read and waits for its build. False when the asset is missing, its
    // bytes are rejected or its root is no MapSaveData: nothing waits, the callback never runs,
    // and error (when given) receives the reason, which has been logged.
    bool LoadAndStartLevel(const engine::TextAsset* asset, std::function<void()> callback, std::string* error = nullptr);

    // The level graph of asset; none when the serializer rejects the bytes (logged as
    // "Failed to deserialize. Reason: ..." and, when error is given, handed back there).
    // Throws NotAMapSaveDataError when the root is another record.
    static std::optional<MapEditor::SavesSystem::MapSaveData> LoadLevel(const engine::TextAsset& asset,
                                                                        std::string* error = nullptr);

    // Connected to the catalogue's FinishedLoadingAssets.
    void HandleAssetsLoad(MapEditor::MapEditorAssetsManager* catalogue);

    // Whether a read level waits for its build, or a built one for its callback.
    bool LevelPending() const { return _mapSaveData.has_value() || callbackPending_; }

    void Awake() override;
    void Update() override;

private:
    bool _ready = false;
    MapEditor::SavesSystem::IMapLoader* _mapLoader = nullptr;
    std::optional<MapEditor::SavesSystem::MapSaveData> _mapSaveData;
    std::function<void()> _callback;
    bool callbackPending_ = false;
};

}  // namespace Game::CoreSystems
