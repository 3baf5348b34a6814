/*
 * Collects the editor's current state and passes it to MapSaveDataBuilding, which makes the map
 * data. Layers, placed objects and the general record are each read from their own controller at
 * the time of the call, and nothing is kept between calls.
 */
#include "editor/SaveDataBuilder.h"

#include "editor/GeneralMapDataController.h"
#include "editor/MapEditorPrefabsController.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level_builder/MapEditorLayersController.h"
#include "flow/level_format/MapSaveDataBuilding.h"

namespace MapEditor::SavesSystem {

WOODHEW_TYPE(SaveDataBuilder, "MapEditor.SavesSystem.SaveDataBuilder") {}

void SaveDataBuilder::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_layersController", _layersController);
    v.Field("_prefabsController", _prefabsController);
    v.Field("_generalMapDataController", _generalMapDataController);
}

std::optional<MapSaveData> SaveDataBuilder::Build() {
    std::vector<MapSaveDataBuilding::Layer> layers;
    // A missing controller is not an error here: it leaves its list empty and the build goes on.
    if (const MapEditorLayersController* controller = _layersController.get())
        for (const auto& layer : controller->AllLayers())
            if (layer) layers.push_back({layer->Layer(), layer->Tilemap()});
    std::vector<MapSaveDataBuilding::PlacedEntry> entries;
    if (const MapEditorPrefabsController* placed = _prefabsController.get())
        for (const auto& entry : placed->Prefabs()) {
            const PrefabWorldPreview* preview = entry.WorldPreview.get();
            // An entry whose preview is gone is still passed on, with a null object and a label
            // holding its guid, so that the builder sees the full list and can name the entry.
            entries.push_back({entry.Guid, engine::Ref<engine::GameObject>(preview ? preview->SpawnedPreview() : nullptr),
                               preview ? preview->gameObject().name() : "(destroyed preview of " + entry.Guid + ")"});
        }
    const GeneralMapDataController* general = _generalMapDataController.get();
    return MapSaveDataBuilding::Build(layers, entries, general ? general->GetGeneralMapData() : GeneralMapData{});
}

}  // namespace MapEditor::SavesSystem
