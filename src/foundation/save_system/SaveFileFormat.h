#pragma once
// The save file's codec: each stored record is one complete object-graph stream, the streams lie
// back to back. Writing lays the records out as the standard writer does; reading binds only the
// four record classes of the save file (any other class fails the read) and reports faults with
// the byte offset.

#include <any>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/nrbf/Binder.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/Reader.h"
#include "foundation/save_system/SaveRecords.h"

namespace Core::Persistent {

class SaveFileFormat {
public:
    // The library name recorded for the game's classes; readers bind by class name and ignore it.
    static constexpr const char* kLibraryName = "Woodhew, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    // One stream read back: the bound record and its full class name.
    struct Loaded {
        std::any object;
        std::string className;
    };

    SaveFileFormat();

    // Appends the stream of a record (SaveDataGenericValues or HighScoreEntriesContainer).
    // Throws std::invalid_argument for any other type; `out` is then left as it was.
    void Append(const std::any& record, std::vector<uint8_t>& out) const;
    // Reads the stream that starts at `offset`; `end` receives the offset just past it.
    // Throws engine::nrbf::Error (message and byte offset) on any fault.
    Loaded ReadNext(std::span<const uint8_t> bytes, size_t offset, size_t& end) const;

    // Reads every stream from the start of the bytes to their end, handing each to `use` in order.
    // Any fault (of the bytes, or thrown by `use`) throws std::runtime_error naming the file, the
    // offset of the stream it is in and the reason; records handed over before it stay handed over.
    void ReadAll(std::span<const uint8_t> bytes, const std::string& fileName,
                 const std::function<void(const Loaded&)>& use) const;

    // The full class name of a record type ("Core.HighScoreEntry"), or its C++ name.
    static std::string ClassNameOf(std::type_index type);

    static engine::nrbf::Graph ToGraph(const SaveDataGenericValues& values);
    static engine::nrbf::Graph ToGraph(const HighScoreEntriesContainer& scores);

private:
    engine::nrbf::Reader reader_;
    engine::nrbf::Binder binder_;
};

}  // namespace Core::Persistent
