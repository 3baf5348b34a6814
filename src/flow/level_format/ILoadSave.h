#pragma once
// Reads and writes the level files of the editor's maps.

#include <optional>
#include <string>

#include "flow/level_format/MapSaveData.h"

namespace MapEditor::SavesSystem {

class ILoadSave {
public:
    virtual ~ILoadSave() = default;
    // None when the file's bytes are rejected (logged); a missing file throws.
    virtual std::optional<MapSaveData> Load(const std::string& path) = 0;
    virtual void Save(const MapSaveData& data, const std::string& path) = 0;
};

}  // namespace MapEditor::SavesSystem
