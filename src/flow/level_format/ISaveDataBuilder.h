#pragma once
// Builds the graph of the map that the editor holds, right before it is saved.

#include <optional>

#include "flow/level_format/MapSaveData.h"

namespace MapEditor::SavesSystem {

class ISaveDataBuilder {
public:
    virtual ~ISaveDataBuilder() = default;
    // None (each fault logged) when a placed object has lost its preview: nothing may be saved.
    virtual std::optional<MapSaveData> Build() = 0;
};

}  // namespace MapEditor::SavesSystem
