#pragma once
// A level's bytes: exactly one object-graph message whose root is a MapSaveData. Writing lays the
// records out as the standard writer does; reading binds through the level's class allow-list.

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Reader.h"
#include "flow/level_format/MapSaveData.h"
#include "flow/level_format/MapSaveDataSerializationBinder.h"
#include "foundation/save_system/SaveFileFormat.h"

namespace MapEditor::SavesSystem {

// A stream that reads but whose root is no MapSaveData (a caller's error, not a damaged file).
class NotAMapSaveDataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class LevelFileFormat {
public:
    LevelFileFormat();

    // Throws engine::nrbf::Error ("FILE: reason at byte N") when the stream is rejected, and
    // NotAMapSaveDataError when its root is another record.
    MapSaveData Read(std::span<const uint8_t> bytes, const std::string& fileName) const;

    // Throws engine::nrbf::Error when the data cannot be written (the writer refuses the graph).
    std::vector<uint8_t> Write(const MapSaveData& data) const;

    // The graph of a level. Entries referred to twice, equal texts and equal option lists are
    // written once and referred to, as the editor writes them. Readers ignore the library name.
    static engine::nrbf::Graph ToGraph(const MapSaveData& data,
                                       const std::string& libraryName = Core::Persistent::SaveFileFormat::kLibraryName);

private:
    engine::nrbf::Reader reader_;
    MapSaveDataSerializationBinder binder_;
};

}  // namespace MapEditor::SavesSystem
