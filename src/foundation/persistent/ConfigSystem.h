#pragma once
// The player's audio and language settings, kept in "game.cfg" (JSON) in the persistent-data
// folder. Load reads it once (or writes the defaults when there is none); Save rewrites the whole
// file after each change.

#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "foundation/persistent/SaveToFileApi.h"

namespace Core::Persistent {

class ConfigSystem : public engine::Behaviour {
public:
    struct ConfigData {
        float VolumeMasterLinear = 1;
        float VolumeMusicLinear = 1;
        float VolumeSfxLinear = 1;
        bool MuteMaster = false;
        bool MuteMusic = false;
        bool MuteSfx = false;
        std::string Language = "English";
    };

    static constexpr const char* FileName = "game.cfg";
    // The settings are a few hundred bytes; a larger file is broken, not parsed.
    static constexpr std::size_t kMaxFileBytes = std::size_t{16} << 10;

    void Awake() override;
    void Load();
    void Save();

    ConfigData* Config() { return config_ ? &*config_ : nullptr; }
    void SetConfig(const ConfigData& c) { config_ = c; }
    bool NewConfigCreated = false;

    // The JSON text of a record, and a record from text (members missing keep their defaults).
    static std::string ToJson(const ConfigData& c);
    static bool FromJson(const std::string& text, ConfigData& out, std::string& error);

private:
    ISaveToFileApi* _saveToFileApi = nullptr;
    std::optional<ConfigData> config_;
};

}  // namespace Core::Persistent
