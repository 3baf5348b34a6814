#pragma once
// Builds the graph of the map that the editor holds, right before it is saved.

#include "flow/level_format/MapSaveData.h"

namespace MapEditor::SavesSystem {

class ISaveDataBuilder {
public:
    virtual ~ISaveDataBuilder() = default;
    virtual MapSaveData Build() = 0;
};

}  // namespace MapEditor::SavesSystem
