#pragma once
// The level file's class allow-list: the record classes of a level (and the old names of the
// property records) bind to the game's records; a stream naming any other class is rejected.
// Every reader of level bytes uses it: the editor's map store and the campaign's level assets.

#include <optional>
#include <string>
#include <string_view>

#include "engine/nrbf/Binder.h"
#include "engine/nrbf/Graph.h"
#include "flow/level_format/MapSaveData.h"

namespace MapEditor::SavesSystem {

class MapSaveDataSerializationBinder {
public:
    MapSaveDataSerializationBinder();

    // The current class name an old recorded name stands for, or none (the name is then bound as
    // recorded). The library name is not looked at.
    std::optional<std::string> BindToType(std::string_view assemblyName, std::string_view typeName) const;
    // Whether a recorded class name is one a level file may hold.
    bool Allows(std::string_view className) const { return binder_.Allows(className); }

    // Binds a graph whose root is a MapSaveData; throws engine::nrbf::Error on any fault.
    MapSaveData Bind(const engine::nrbf::Graph& graph) const { return binder_.Bind<MapSaveData>(graph); }

private:
    engine::nrbf::Binder binder_;
};

}  // namespace MapEditor::SavesSystem
