#pragma once
// The steps of turning the editor's map into a level graph, apart from the editor's controllers
// so that the editor's SaveDataBuilder only gathers its layers, placed entries and general record.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/render/Tilemap.h"
#include "flow/level_format/MapSaveData.h"

namespace MapEditor::SavesSystem {

class MapSaveDataBuilding {
public:
    // One object placed in the editor: its template's id and its live preview.
    struct PlacedEntry {
        std::string Guid;
        engine::Ref<engine::GameObject> SpawnedPreview;
        std::string PreviewName;  // named in the error when the live preview is gone
    };
    struct Layer {
        int32_t Id = 0;
        engine::render::Tilemap* Tilemap = nullptr;
    };

    // Shrinks the map's bounds to the cells in use, then lists each tile asset by name in the order
    // first met, with its cells visited x fastest, then y, then z.
    static LayerInfo BuildLayer(int32_t layer, engine::render::Tilemap& tilemap);
    // None, with an error logged per entry, when any live preview is missing: nothing may be saved.
    static std::optional<std::vector<PrefabInfo>> BuildPrefabs(const std::vector<PlacedEntry>& entries);
    // The whole graph, or none when the objects cannot be built.
    static std::optional<MapSaveData> Build(const std::vector<Layer>& layers, const std::vector<PlacedEntry>& entries,
                                            GeneralMapData general);
};

}  // namespace MapEditor::SavesSystem
