/*
 * Loads and saves a level file by joining the engine's file access to LevelFileFormat. Load keeps
 * its failures apart: an unreadable file or a wrong root throws, while rejected bytes are logged
 * and return nothing. Save turns the whole map into bytes before it touches the disk.
 */
#include "flow/level_format/LoadSaveData.h"

#include <cstdio>
#include <span>
#include <stdexcept>

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nrbf/Error.h"

namespace MapEditor::SavesSystem {

WOODHEW_TYPE(LoadSaveData, "MapEditor.SavesSystem.LoadSaveData") {}

std::optional<MapSaveData> LoadSaveData::Load(const std::string& path) {
    std::string error;
    std::optional<std::string> bytes = engine::Files::ReadAll(path, &error, kMaxFileBytes);
    if (!bytes) throw std::runtime_error("cannot read the level file: " + error);
    try {
        // The span only views the string's bytes, so the string has to live until Read returns.
        return format_.Read(std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()), path);
    } catch (const engine::nrbf::Error& e) {
        engine::Log::Error(std::string("Failed to deserialize. Reason: ") + e.what());
        return std::nullopt;
    }
}

void LoadSaveData::Save(const MapSaveData& data, const std::string& path) {
    std::vector<uint8_t> bytes;
    try {
        // Nothing has been written yet, so a failure here leaves the old file as it was.
        bytes = format_.Write(data);
    } catch (const std::exception& e) {
        std::printf("Failed to serialize. Reason: %s\n", e.what());
        std::fflush(stdout);
        throw;
    }
    // Written beside and renamed over, so a failed save never leaves half a map.
    if (!engine::Files::WriteAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())))
        throw std::runtime_error("cannot write the level file " + path);
}

}  // namespace MapEditor::SavesSystem
