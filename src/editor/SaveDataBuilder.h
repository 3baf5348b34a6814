#pragma once
// Gathers the editor's map for saving: every layer's tiles, the placed objects in placement order
// with their previews' entries, and the general record.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/level_format/ISaveDataBuilder.h"

namespace MapEditor {
class GeneralMapDataController;
class MapEditorLayersController;
class MapEditorPrefabsController;
}  // namespace MapEditor

namespace MapEditor::SavesSystem {

class SaveDataBuilder : public engine::Behaviour, public ISaveDataBuilder {
public:
    std::optional<MapSaveData> Build() override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<MapEditorLayersController> _layersController;
    engine::Ref<MapEditorPrefabsController> _prefabsController;
    engine::Ref<GeneralMapDataController> _generalMapDataController;
};

}  // namespace MapEditor::SavesSystem
