/*
 * Replaces what the editor shows with one stored map. Old layers and previews are cleared first,
 * then tiles are painted, previews added through the placed-objects controller, and the general
 * record handed over last.
 */
#include "editor/MapLoader.h"

#include "editor/GeneralMapDataController.h"
#include "editor/MapEditorPrefabsController.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_builder/MapEditorLayersController.h"
#include "flow/level_builder/MapTilesBuilder.h"

namespace MapEditor::SavesSystem {

WOODHEW_TYPE(MapLoader, "MapEditor.SavesSystem.MapLoader") {}

void MapLoader::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_layersController", _layersController);
    v.Field("_assetsManager", _assetsManager);
    v.Field("_prefabsController", _prefabsController);
    v.Field("_generalMapDataController", _generalMapDataController);
}

void MapLoader::LoadFromData(const MapSaveData* data) {
    MapEditorLayersController* layers = _layersController.get();
    MapEditorAssetsManager* catalogue = _assetsManager.get();
    MapEditorPrefabsController* placed = _prefabsController.get();
    // Tested before anything is cleared, so a loader that lacks one of these leaves the current
    // map standing. The general data controller is optional and is tested at its use.
    if (!layers || !catalogue || !placed) {
        engine::Log::Error("MapLoader on '" + gameObject().name() +
                           "' misses its layers, catalogue or placed-objects controller; the map is not built");
        return;
    }
    layers->ClearAllLayers();
    placed->ClearAll();
    // Null data therefore empties the map but leaves the held general record as it was.
    if (!data) return;
    MapTilesBuilder::SetTiles(*data, *layers, *catalogue);
    if (!data->Prefabs) {
        engine::Log::Error("prefabs array is null");
    } else {
        for (const PrefabInfo& info : *data->Prefabs) {
            engine::GameObject* prefab = info.Guid ? catalogue->GetPrefabByGuid(*info.Guid) : nullptr;
            // An absent or unknown guid costs only this object; the rest of the list still loads.
            if (!prefab) {
                engine::Log::Warning("Null prefab: " + info.Guid.value_or(""));
                continue;
            }
            const SerializableVector3 p = info.WorldPosition.value_or(SerializableVector3{});
            placed->AddPrefab(*prefab, p.X, p.Y, p.Z, info.Properties);
        }
    }
    // A map without a general record passes null, which resets the held one, so the last map's
    // background does not carry over.
    if (GeneralMapDataController* general = _generalMapDataController.get())
        general->SetGeneralMapData(data->GeneralData ? &*data->GeneralData : nullptr);
}

}  // namespace MapEditor::SavesSystem
