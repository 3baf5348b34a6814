/*
 * Keeps one optional map record, replaced as a whole by SetGeneralMapData and handed out by value,
 * and passes its music id to the injected music controller.
 */
#include "editor/GeneralMapDataController.h"

#include "engine/core/TypeRegistry.h"
#include "foundation/audio/MusicController.h"
#include "foundation/effects/BackgroundController.h"

namespace MapEditor {

WOODHEW_TYPE(GeneralMapDataController, "MapEditor.GeneralMapDataController") {}

void GeneralMapDataController::InjectDependencies(engine::di::Injector& in) {
    in.Get(_backgroundController);
    in.Get(_musicController);
}

SavesSystem::GeneralMapData GeneralMapDataController::GetGeneralMapData() const {
    return _generalMapData.value_or(SavesSystem::GeneralMapData{});
}

void GeneralMapDataController::SetGeneralMapData(const SavesSystem::GeneralMapData* data) {
    _generalMapData = SavesSystem::GeneralMapData{};
    if (!data) return;
    _generalMapData = *data;
    // The record is already stored here, so it is kept even when no music controller was injected.
    if (_musicController) _musicController->PlayMusic(data->MusicId.value_or(""));
}

}  // namespace MapEditor
