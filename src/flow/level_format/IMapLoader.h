#pragma once
// Turns a level graph into tiles and objects (the play-time builder and the editor's previews).

#include "flow/level_format/MapSaveData.h"

namespace MapEditor::SavesSystem {

class IMapLoader {
public:
    virtual ~IMapLoader() = default;
    // Null: the layers are cleared and nothing is built.
    virtual void LoadFromData(const MapSaveData* data) = 0;
};

}  // namespace MapEditor::SavesSystem
