/*
 * Reads and writes the settings record as a small JSON file and keeps the current copy in memory.
 * Load fills config_ from the file, or from the defaults when the file is absent or unusable; Save
 * turns config_ back into text and replaces the file. ToJson and FromJson do the conversion and
 * touch no object state. Save needs a record in config_, so Load or SetConfig has to come first.
 */
#include "foundation/persistent/ConfigSystem.h"

#include <nlohmann/json.hpp>

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"

namespace Core::Persistent {

WOODHEW_TYPE(ConfigSystem, "Core.Persistent.ConfigSystem") {}

void ConfigSystem::Awake() { _saveToFileApi = &SaveToFileApiFactory::Get(); }

// Floats are widened to double here, so 0.8f is written as 0.800000011920929 and reads back as the
// same float. Language has to be valid UTF-8, because dump throws on anything else.
std::string ConfigSystem::ToJson(const ConfigData& c) {
    nlohmann::ordered_json j;
    j["VolumeMasterLinear"] = c.VolumeMasterLinear;
    j["VolumeMusicLinear"] = c.VolumeMusicLinear;
    j["VolumeSfxLinear"] = c.VolumeSfxLinear;
    j["MuteMaster"] = c.MuteMaster;
    j["MuteMusic"] = c.MuteMusic;
    j["MuteSfx"] = c.MuteSfx;
    j["Language"] = c.Language;
    return j.dump(4);
}

// Unknown keys are ignored, but a key that is present with the wrong type, null included, rejects
// the whole text.
bool ConfigSystem::FromJson(const std::string& text, ConfigData& out, std::string& error) {
    nlohmann::json j;
    engine::JsonParseError parseError;
    // The file is flat: anything nested deeper than a few levels is not ours.
    if (!engine::JsonLimits::Parse(text, j, parseError, 16)) {
        error = parseError.where.empty() ? parseError.message : parseError.where + ": " + parseError.message;
        return false;
    }
    if (!j.is_object()) {
        error = "the settings are not a JSON object";
        return false;
    }
    // Everything is collected in a local record, so a failure halfway leaves out as the caller
    // passed it.
    ConfigData c;
    auto volume = [&](const char* key, float& v) {
        if (!j.contains(key)) return true;
        if (!j[key].is_number() || !std::isfinite(j[key].get<double>())) {
            error = std::string(key) + " is not a number";
            return false;
        }
        v = j[key].get<float>();
        return true;
    };
    auto flag = [&](const char* key, bool& v) {
        if (!j.contains(key)) return true;
        if (!j[key].is_boolean()) {
            error = std::string(key) + " is not true or false";
            return false;
        }
        v = j[key].get<bool>();
        return true;
    };
    if (!volume("VolumeMasterLinear", c.VolumeMasterLinear) || !volume("VolumeMusicLinear", c.VolumeMusicLinear) ||
        !volume("VolumeSfxLinear", c.VolumeSfxLinear) || !flag("MuteMaster", c.MuteMaster) ||
        !flag("MuteMusic", c.MuteMusic) || !flag("MuteSfx", c.MuteSfx))
        return false;
    if (j.contains("Language")) {
        if (!j["Language"].is_string()) {
            error = "Language is not a text";
            return false;
        }
        c.Language = j["Language"].get<std::string>();
    }
    out = c;
    return true;
}

void ConfigSystem::Load() {
    // Lets Load work even when it is called before Awake.
    if (!_saveToFileApi) _saveToFileApi = &SaveToFileApiFactory::Get();
    if (_saveToFileApi->Exists(FileName)) {
        auto bytes = _saveToFileApi->Load(FileName, kMaxFileBytes);
        std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
        ConfigData c;
        std::string error;
        if (!bytes || !FromJson(text, c, error)) {
            // The broken file stays until the next Save replaces it.
            engine::Log::Error(std::string("Couldn't parse config file: ") + FileName + ": " +
                               (bytes ? error : std::string("the file could not be read")));
            // The defaults go into memory only and NewConfigCreated is not set, so a broken file
            // does not count as a new config.
            config_ = ConfigData{};
            return;
        }
        config_ = c;
        return;
    }
    // Save refuses to write while config_ is empty, so the defaults go in first.
    config_ = ConfigData{};
    Save();
    NewConfigCreated = true;
}

void ConfigSystem::Save() {
    if (!config_) {
        engine::Log::Error("Cannot save. Config cannot be null!");
        return;
    }
    if (!_saveToFileApi) _saveToFileApi = &SaveToFileApiFactory::Get();
    std::string text = ToJson(*config_);
    _saveToFileApi->Save(std::vector<uint8_t>(text.begin(), text.end()), FileName);
}

}  // namespace Core::Persistent
