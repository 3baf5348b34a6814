/*
 * Gathers the editor's tilemaps and placed objects into a MapSaveData. Build first asks
 * BuildPrefabs for the objects and gives up if a live preview is missing, then has BuildLayer
 * group the cells of each tilemap by tile name.
 */
#include "flow/level_format/MapSaveDataBuilding.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/TileBase.h"
#include "flow/properties/PrefabProperties.h"

namespace MapEditor::SavesSystem {

LayerInfo MapSaveDataBuilding::BuildLayer(int32_t layer, engine::render::Tilemap& tilemap) {
    tilemap.CompressBounds();
    const engine::render::BoundsInt bounds = tilemap.cellBounds();
    std::vector<TileInfo> tiles;
    std::unordered_map<std::string, size_t> byName;
    const engine::Vec3Int max = bounds.max();
    // The upper bound is exclusive: a row from x 0 with max.x 3 visits 0, 1 and 2.
    for (int z = bounds.position.z; z < max.z; ++z)
        for (int y = bounds.position.y; y < max.y; ++y)
            for (int x = bounds.position.x; x < max.x; ++x) {
                const engine::render::TileBase* tile = tilemap.GetTile({x, y, z});
                if (!tile) continue;
                // The size is read before the push, so it is the index the new record will get.
                // Tiles named A, B, A map to 0, 1, 0, and the third cell joins A's positions.
                auto [it, added] = byName.try_emplace(tile->name(), tiles.size());
                if (added) tiles.push_back({tile->name(), std::vector<SerializableVector3Int>{}});
                tiles[it->second].Positions->push_back({x, y, z});
            }
    return LayerInfo{layer, std::move(tiles)};
}

std::optional<std::vector<PrefabInfo>> MapSaveDataBuilding::BuildPrefabs(const std::vector<PlacedEntry>& entries) {
    bool missing = false;
    // Goes through the whole list before giving up, so one attempt logs every missing preview.
    for (const PlacedEntry& entry : entries)
        if (!entry.SpawnedPreview) {
            engine::Log::Error("spawned preview is null: " + entry.PreviewName);
            missing = true;
        }
    if (missing) return std::nullopt;
    std::vector<PrefabInfo> prefabs;
    prefabs.reserve(entries.size());
    for (const PlacedEntry& entry : entries) {
        engine::GameObject& preview = *entry.SpawnedPreview;
        PrefabInfo info{entry.Guid, SerializableVector3::FromVector3(preview.transform().position()), std::nullopt};
        if (auto* properties = preview.GetComponent<Game::Gameplay::Common::PrefabProperties>())
            info.Properties = properties->GetKeyValues();
        prefabs.push_back(std::move(info));
    }
    return prefabs;
}

std::optional<MapSaveData> MapSaveDataBuilding::Build(const std::vector<Layer>& layers,
                                                      const std::vector<PlacedEntry>& entries, GeneralMapData general) {
    // Comes before the layers so that a failure returns before BuildLayer has shrunk the bounds of
    // a tilemap.
    std::optional<std::vector<PrefabInfo>> prefabs = BuildPrefabs(entries);
    if (!prefabs) return std::nullopt;
    MapSaveData data;
    data.Layers.emplace();
    // A layer without a tilemap is still recorded, with an empty tile list and not a null one.
    for (const Layer& layer : layers)
        data.Layers->push_back(layer.Tilemap ? BuildLayer(layer.Id, *layer.Tilemap) : LayerInfo{layer.Id, std::vector<TileInfo>{}});
    data.Prefabs = std::move(prefabs);
    data.GeneralData = std::move(general);
    return data;
}

}  // namespace MapEditor::SavesSystem
