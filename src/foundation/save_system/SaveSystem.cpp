/*
 * Moves the player's progress between one save file and the components on this object that supply
 * and consume it. Saving gathers one record from each live provider into a buffer and writes that
 * buffer in a single call. Loading walks the stored records and routes each to the parser for its
 * type. Awake must run first, since it fills both lists and picks the file access. Load and
 * SoftLoad share the same reading path and differ in what they do with a record: one applies it,
 * the other only collects its description.
 */
#include "foundation/save_system/SaveSystem.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Core::Persistent {

WOODHEW_TYPE(SaveSystem, "Core.Persistent.SaveSystem") {}

namespace {

void LogStopping(const std::string& reason) {
    engine::Log::Error("Stopping deserializing save file. Reason: <color=#fff>" + reason + "</color>");
}

}  // namespace

void SaveSystem::Awake() {
    for (auto* provider : gameObject().GetComponents<ISaveDataProvider>()) _saveDataProviders.emplace_back(provider);
    for (auto* parser : gameObject().GetComponents<ISaveDataParser>()) _saveDataParsers.emplace_back(parser);
    // An access given through SetSaveToFileApi before Awake is kept; the factory's is taken only
    // when there is none.
    if (!_saveToFileApi) _saveToFileApi = &SaveToFileApiFactory::Get();
    if (_saveDataProviders.empty()) engine::Log::Error("There is no save data providers!");
    if (_saveDataParsers.empty()) engine::Log::Error("There is no save data parsers!");
}

bool SaveSystem::Save() {
    if (!_saveToFileApi) return false;
    engine::Log::Info("Saving game progress");
    std::vector<uint8_t> buffer;
    for (const auto& provider : _saveDataProviders) {
        // A provider destroyed since start-up is passed over: it has nothing left to store.
        if (!provider) continue;
        std::any record = provider->ProvideSaveData();
        // The file has not been touched yet, because the only write follows the loop; that is what
        // keeps the old save when this throws.
        if (!record.has_value()) throw std::runtime_error("One of the save data providers returned a null object.");
        _formatter.Append(record, buffer);
    }
    return _saveToFileApi->Save(buffer, FileName);
}

std::optional<std::vector<uint8_t>> SaveSystem::ReadFile() const {
    if (!_saveToFileApi || !_saveToFileApi->Exists(FileName)) return std::nullopt;
    auto bytes = _saveToFileApi->Load(FileName, kMaxFileBytes);
    if (!bytes) engine::Log::Error("Got null data");
    return bytes;
}

// The type must match exactly, so a parser for a base class is not found for a derived record.
// When two parsers name the same type, the first in component order gets the record.
ISaveDataParser* SaveSystem::FindParser(const std::any& object) const {
    for (const auto& parser : _saveDataParsers)
        if (parser && parser->ParseDataType() == std::type_index(object.type())) return parser.get();
    return nullptr;
}

void SaveSystem::ReadRecords(const std::vector<uint8_t>& bytes,
                             const std::function<void(const SaveFileFormat::Loaded&, ISaveDataParser*)>& use) const {
    _formatter.ReadAll(bytes, FileName, [&](const SaveFileFormat::Loaded& loaded) { use(loaded, FindParser(loaded.object)); });
}

bool SaveSystem::Load() {
    auto bytes = ReadFile();
    if (!bytes) return false;
    try {
        ReadRecords(*bytes, [](const SaveFileFormat::Loaded& loaded, ISaveDataParser* parser) {
            // A record without a parser is logged and skipped rather than treated as a fault, so
            // Load can still return true.
            if (parser) parser->ParseSaveData(loaded.object);
            else engine::Log::Error(engine::Format("Couldn't find parser for type: <color=#fff>{0}</color>", loaded.className));
        });
    } catch (const std::exception& e) {
        LogStopping(e.what());
        return false;
    }
    return true;
}

std::map<std::string, std::string> SaveSystem::SoftLoad() {
    auto bytes = ReadFile();
    if (!bytes) return {};
    std::map<std::string, std::string> result;
    try {
        ReadRecords(*bytes, [&](const SaveFileFormat::Loaded& loaded, ISaveDataParser* parser) {
            if (!parser) return;
            for (auto& [key, value] : parser->SoftParseSaveData(loaded.object)) {
                // emplace leaves an existing entry alone, so a repeated key passes only with an
                // equal value: "3" twice is accepted, "3" and then "4" throws.
                auto [it, added] = result.emplace(key, value);
                if (!added && it->second != value)
                    throw std::runtime_error("the key " + key + " is described twice with different values");
            }
        });
    } catch (const std::exception& e) {
        LogStopping(e.what());
        // Drops whatever was gathered before the fault, so a partial description is not taken for
        // a whole one.
        return {};
    }
    return result;
}

bool SaveSystem::DoesSaveExists() const { return _saveToFileApi && _saveToFileApi->Exists(FileName); }

bool SaveSystem::KeepUnreadable() {
    auto bytes = ReadFile();
    // An empty file is what ResetProgress leaves behind, so there is nothing to keep. Past this
    // line the file access is known to be set, since ReadFile gives no bytes without it.
    if (!bytes || bytes->empty()) return false;
    if (!_saveToFileApi->Save(*bytes, UnreadableFileName)) return false;
    engine::Log::Warning("Kept the unreadable save file as " + SaveToFileApiDesktop::PathOf(UnreadableFileName));
    return true;
}

void SaveSystem::ResetProgress() {
    if (_saveToFileApi) _saveToFileApi->Save({}, FileName);
}

}  // namespace Core::Persistent
