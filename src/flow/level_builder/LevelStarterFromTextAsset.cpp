/*
 * Joins two events that may come in either order: LoadAndStartLevel stores a parsed level, and
 * HandleAssetsLoad sets the ready flag. Update waits for both, builds the level in one frame, and
 * in its next run wakes the distance manager and calls back.
 */
#include "flow/level_builder/LevelStarterFromTextAsset.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nrbf/Reader.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_format/LevelFileFormat.h"
#include "flow/level_runtime/LevelObjectsManager.h"
#include "foundation/utils/Misc.h"

namespace Game::CoreSystems {

using MapEditor::SavesSystem::IMapLoader;
using MapEditor::SavesSystem::LevelFileFormat;
using MapEditor::SavesSystem::MapSaveData;

WOODHEW_TYPE(LevelStarterFromTextAsset, "Game.CoreSystems.LevelStarterFromTextAsset") {
    type.Method("HandleAssetsLoad", &LevelStarterFromTextAsset::HandleAssetsLoad);
}

void LevelStarterFromTextAsset::Awake() {
    _mapLoader = &QTools::Modules::Utils::Misc::GetComponentRequired<IMapLoader>(*this);
}

std::optional<MapSaveData> LevelStarterFromTextAsset::LoadLevel(const engine::TextAsset& asset, std::string* error) {
    static const LevelFileFormat format;
    try {
        return format.Read(asset.bytes(), asset.name());
    } catch (const engine::nrbf::Error& e) {
        engine::Log::Error(std::string("Failed to deserialize. Reason: ") + e.what());
        if (error) *error = e.what();
        return std::nullopt;
    }
}

bool LevelStarterFromTextAsset::LoadAndStartLevel(const engine::TextAsset* asset, std::function<void()> callback,
                                                  std::string* error) {
    std::string reason;
    std::optional<MapSaveData> data;
    if (!asset) {
        reason = "no level file to read";
        engine::Log::Error("LevelStarterFromTextAsset: " + reason);
    } else {
        // Failures arrive by two routes: rejected bytes give an empty result with the reason
        // already filled in and logged, while a wrong root record throws and is logged here.
        try {
            data = LoadLevel(*asset, &reason);
        } catch (const MapEditor::SavesSystem::NotAMapSaveDataError& e) {
            reason = e.what();
            engine::Log::Error("LevelStarterFromTextAsset: " + reason);
        }
    }
    // Members are assigned only past this test, so a failed call leaves an earlier waiting level
    // and its callback untouched.
    if (!data) {
        if (error) *error = reason;
        return false;
    }
    _mapSaveData = std::move(data);
    _callback = std::move(callback);
    return true;
}

void LevelStarterFromTextAsset::HandleAssetsLoad(MapEditor::MapEditorAssetsManager*) { _ready = true; }

void LevelStarterFromTextAsset::Update() {
    // Tested first and left with a return, so a build and its callback never share a frame.
    if (callbackPending_) {
        callbackPending_ = false;
        // The built objects exist now, so the distance manager may wake and collect them.
        if (engine::Scene* scene = gameObject().scene()) Game::Gameplay::LevelObjectsManager::ActivateIn(*scene);
        // Moved out and cleared before the call, so the callback may itself request another level
        // without losing the new callback.
        std::function<void()> callback = std::move(_callback);
        _callback = nullptr;
        if (callback) callback();
        return;
    }
    if (!_ready || !_mapSaveData) return;
    std::optional<MapSaveData> data = std::move(_mapSaveData);
    _mapSaveData.reset();
    // Each build uses up the flag; a further level waits for the next HandleAssetsLoad.
    _ready = false;
    callbackPending_ = true;
    _mapLoader->LoadFromData(&*data);
}

}  // namespace Game::CoreSystems
