#pragma once
// The editor's builder: paints the stored tiles and places a preview of every stored object,
// keeping every key its template declares (the file's values over them), then takes the map's
// general record. Previews are not injected: nothing simulates while the editor is open.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/level_format/IMapLoader.h"

namespace MapEditor {
class GeneralMapDataController;
class MapEditorAssetsManager;
class MapEditorLayersController;
class MapEditorPrefabsController;
}  // namespace MapEditor

namespace MapEditor::SavesSystem {

class MapLoader : public engine::Behaviour, public IMapLoader {
public:
    void LoadFromData(const MapSaveData* data) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<MapEditorLayersController> _layersController;
    engine::Ref<MapEditorAssetsManager> _assetsManager;
    engine::Ref<MapEditorPrefabsController> _prefabsController;
    engine::Ref<GeneralMapDataController> _generalMapDataController;
};

}  // namespace MapEditor::SavesSystem
