/*
 * Walks the stored level layer by layer and tile by tile, resolving layer ids through the
 * controller and tile names through the catalogue, and paints each tile's cells in one call. A
 * fault skips just the entry it is in, so the rest of the level still gets painted. The catalogue
 * must have finished loading, or its tiles may not be found. Nothing is cleared here;
 * TestPlayMapLoader does that beforehand.
 */
#include "flow/level_builder/MapTilesBuilder.h"

#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_builder/MapEditorLayersController.h"

namespace MapEditor {

using namespace SavesSystem;

void MapTilesBuilder::SetTiles(const MapSaveData& data, const MapEditorLayersController& layers,
                               const MapEditorAssetsManager& catalogue) {
    if (!data.Layers) {
        engine::Log::Error("layers array is null");
        return;
    }
    // Both buffers are reused across tiles to save allocations.
    std::vector<engine::Vec3Int> cells;
    std::vector<engine::render::TileBase*> tiles;
    for (const LayerInfo& info : *data.Layers) {
        MapEditorLayer* layer = layers.GetLayer(info.Layer);
        engine::render::Tilemap* map = layer ? layer->Tilemap() : nullptr;
        if (!map) {
            engine::Log::Error(engine::Format("layer {0} is not defined in map editor scene!", info.Layer));
            continue;
        }
        if (!info.Tiles) {
            engine::Log::Error("tiles array is null!");
            continue;
        }
        for (const TileInfo& tileInfo : *info.Tiles) {
            engine::render::TileBase* tile = tileInfo.Asset ? catalogue.GetTileByName(*tileInfo.Asset) : nullptr;
            if (!tile) {
                engine::Log::Error("couldn't get tile: " + tileInfo.Asset.value_or(""));
                continue;
            }
            if (!tileInfo.Positions) {
                engine::Log::Error("tile positions array is null!");
                continue;
            }
            cells.clear();
            cells.reserve(tileInfo.Positions->size());
            for (const SerializableVector3Int& p : *tileInfo.Positions) cells.push_back(p.Vector3Int());
            // The two lists run in parallel, so one tile at three positions needs three equal
            // pointers.
            tiles.assign(cells.size(), tile);
            map->SetTiles(cells, tiles);
        }
    }
}

}  // namespace MapEditor
