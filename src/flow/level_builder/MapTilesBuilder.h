#pragma once
// The tile step that the play-time and the editor builders share: each stored layer's tiles go
// into the scene's layer of that id. Every absent or unknown piece is logged and skipped.

#include "flow/level_format/MapSaveData.h"

namespace MapEditor {

class MapEditorAssetsManager;
class MapEditorLayersController;

class MapTilesBuilder {
public:
    static void SetTiles(const SavesSystem::MapSaveData& data, const MapEditorLayersController& layers,
                         const MapEditorAssetsManager& catalogue);
};

}  // namespace MapEditor
