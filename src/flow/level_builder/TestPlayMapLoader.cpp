/*
 * Builds a playable level from a stored one in a fixed order: clear the layers and show them
 * opaque, paint the tiles, create the placed objects, then start background and music. Tiles and
 * templates come from the catalogue, whose tile load must be finished before LoadFromData is
 * called. Background and music are skipped when the level has no GeneralData or the controller in
 * question is null.
 */
#include "flow/level_builder/TestPlayMapLoader.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_builder/MapEditorLayersController.h"
#include "flow/level_builder/MapTilesBuilder.h"
#include "flow/properties/PrefabProperties.h"
#include "foundation/audio/MusicController.h"
#include "foundation/effects/BackgroundController.h"

namespace MapEditor::TestPlay {

using namespace SavesSystem;

WOODHEW_TYPE(TestPlayMapLoader, "MapEditor.TestPlay.TestPlayMapLoader") {}

namespace {

// A missing position prints as the default vector, the same one CreateObjects falls back to.
std::string PositionText(const std::optional<SerializableVector3>& position) {
    const SerializableVector3 p = position.value_or(SerializableVector3{});
    return engine::Format("({0:F2}, {1:F2}, {2:F2})", p.X, p.Y, p.Z);
}

}  // namespace

void TestPlayMapLoader::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_layersController", _layersController);
    v.Field("_assetsManager", _assetsManager);
}

void TestPlayMapLoader::InjectDependencies(engine::di::Injector& in) {
    // Kept because the placed objects are created later and are injected one by one.
    _container = &in.container();
    in.Get(_backgroundController);
    in.Get(_musicController);
}

void TestPlayMapLoader::LoadFromData(const MapSaveData* data) {
    MapEditorLayersController* layers = _layersController.get();
    MapEditorAssetsManager* catalogue = _assetsManager.get();
    if (!layers || !catalogue) {
        engine::Log::Error("TestPlayMapLoader on '" + gameObject().name() + "' has no " +
                           (layers ? "_assetsManager" : "_layersController") + "; the level is not built");
        return;
    }
    // Runs before the null check, so null data leaves empty layers rather than the previous tiles.
    layers->ClearAllLayers();
    layers->ShowAllLayersAtFullAlpha();
    if (!data) return;
    MapTilesBuilder::SetTiles(*data, *layers, *catalogue);
    CreateObjects(*data);
    if (data->GeneralData) {
        if (_backgroundController) _backgroundController->Show(data->GeneralData->BackgroundId);
        if (_musicController) _musicController->PlayMusic(data->GeneralData->MusicId.value_or(""));
    }
}

void TestPlayMapLoader::CreateObjects(const MapSaveData& data) {
    if (!data.Prefabs) {
        engine::Log::Error("prefabs array is null");
        return;
    }
    // LoadFromData has already checked that _assetsManager is set; a new caller must do the same.
    const MapEditorAssetsManager& catalogue = *_assetsManager;
    for (const PrefabInfo& info : *data.Prefabs) {
        engine::GameObject* prefab = info.Guid ? catalogue.GetPrefabByGuid(*info.Guid) : nullptr;
        if (!prefab) {
            std::string message = "couldn't find prefab with guid: " + info.Guid.value_or("") +
                                  "; at pos: " + PositionText(info.WorldPosition);
            // With the template unknown, the property keys and the position help identify the
            // object that was left out.
            if (info.Properties)
                for (const auto& entry : *info.Properties)
                    if (entry) message += "\n" + entry->Key.value_or("");
            engine::Log::Warning(message);
            continue;
        }
        // The copy becomes a child of this loader, and its stored world position is applied
        // afterwards.
        engine::GameObject& copy = engine::Instantiate(*prefab, &transform());
        copy.transform().SetPosition(info.WorldPosition.value_or(SerializableVector3{}).Vector3());
        // Injection comes before the properties are replaced, so code it runs still finds the
        // template's entries.
        if (_container) _container->InjectGameObject(copy);
        // The file's entries replace the template's: nothing is merged.
        if (auto* properties = copy.GetComponent<Game::Gameplay::Common::PrefabProperties>())
            properties->SetKeyValues(info.Properties.value_or(std::vector<Game::Gameplay::Common::KeyValuePtr>{}));
    }
}

}  // namespace MapEditor::TestPlay
