#pragma once
// The editor's map store: one level file per map.

#include <cstddef>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "flow/level_format/ILoadSave.h"
#include "flow/level_format/LevelFileFormat.h"

namespace MapEditor::SavesSystem {

class LoadSaveData : public engine::Component, public ILoadSave {
public:
    // The largest campaign map is well under 1 MiB; a larger file is refused as unreadable.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    // A missing or unreadable file throws std::runtime_error naming it; rejected bytes log
    // "Failed to deserialize. Reason: ..." and give none; another root record throws
    // NotAMapSaveDataError.
    std::optional<MapSaveData> Load(const std::string& path) override;
    // Replaces the whole file, or leaves the old one whole when anything fails. A failure to
    // serialize prints "Failed to serialize. Reason: ..." on standard output and is thrown again.
    void Save(const MapSaveData& data, const std::string& path) override;

private:
    LevelFileFormat format_;
};

}  // namespace MapEditor::SavesSystem
