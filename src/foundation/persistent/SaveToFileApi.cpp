/*
 * Turns bare file names into paths in the persistent-data folder and reads or writes whole files
 * there. Read and write failures are logged here and reported to the caller as false or an empty
 * optional.
 */
#include "foundation/persistent/SaveToFileApi.h"

#include <string_view>

#include "engine/core/Files.h"
#include "engine/core/Log.h"

namespace Core::Persistent {

std::string SaveToFileApiDesktop::PathOf(const std::string& fileName) {
    return engine::Files::PersistentDataPath() + "/" + fileName;
}

bool SaveToFileApiDesktop::Exists(const std::string& fileName) const { return engine::Files::Exists(PathOf(fileName)); }

bool SaveToFileApiDesktop::Save(const std::vector<uint8_t>& data, const std::string& fileName) {
    // A view over the vector's bytes with an explicit length, so nothing is copied here and zero
    // bytes are kept.
    std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    std::string error;
    if (!engine::Files::WriteAtomic(PathOf(fileName), bytes, &error)) {
        engine::Log::Error("couldn't save file: " + error);
        return false;
    }
    return true;
}

std::optional<std::vector<uint8_t>> SaveToFileApiDesktop::Load(const std::string& fileName, std::size_t maxBytes) const {
    std::string error;
    auto text = engine::Files::ReadAll(PathOf(fileName), &error, maxBytes);
    if (!text) {
        engine::Log::Error("couldn't open file: " + error);
        return std::nullopt;
    }
    return std::vector<uint8_t>(text->begin(), text->end());
}

// The object is made on the first call and shared by later ones, so callers may keep its address,
// as ConfigSystem does.
ISaveToFileApi& SaveToFileApiFactory::Get() {
    static SaveToFileApiDesktop instance;
    return instance;
}

}  // namespace Core::Persistent
