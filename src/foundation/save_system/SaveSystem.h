#pragma once
// The player's progress in "woodhew.save" in the persistent-data folder. What is stored is decided
// by the provider and parser components on the save system's own object (in component order): the
// file is one object-graph stream per provider, back to back, rewritten whole at every save. The
// save system is the only writer of the file.
//
// Two plain stored settings live beside it in the engine's key-value settings: the accumulated
// play time and the touch joystick's follow option.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "foundation/common_patterns/SingletonComponent.h"
#include "foundation/persistent/SaveToFileApi.h"
#include "foundation/save_system/ISaveDataParser.h"
#include "foundation/save_system/ISaveDataProvider.h"
#include "foundation/save_system/SaveFileFormat.h"

namespace Core::Persistent {

class SaveSystem : public QTools::Modules::CommonPatterns::SingletonComponent<SaveSystem> {
public:
    static constexpr const char* FileName = "woodhew.save";
    // Progress and high scores take a few KiB; a larger file is broken, not read.
    static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;

    // "TimePlayed": whole seconds as a 64-bit integer, 0 when never stored.
    class StoredPrefs {
    public:
        static constexpr const char* Key = "TimePlayed";
        static std::chrono::seconds GetTimePlayed();
        // Rounded to the nearest second, halves to the even one.
        static void SetTimePlayed(std::chrono::duration<double> span);
    };
    // "TouchJoystickFollow": whether the on-screen joystick follows the finger, false when never stored.
    class TouchJoystickFollow {
    public:
        static constexpr const char* Key = "TouchJoystickFollow";
        static bool GetFollow();
        static void SetFollow(bool follow);
    };

    void Awake() override;

    // Writes every provider's record; a provider giving none throws and the old file stays.
    // False when there is no file access or the write failed (logged by the file access).
    bool Save();
    // Reads the file and applies every stored record; true only when the whole file was read.
    // Records applied before a fault stay applied.
    bool Load();
    // Every parser's description of its stored record, nothing applied; empty on any fault.
    std::map<std::string, std::string> SoftLoad();
    bool DoesSaveExists() const;
    // Empties the file (it keeps existing); the progress in memory is the caller's business.
    void ResetProgress();
    // After a failed Load: a file that exists and is not empty is copied to
    // "woodhew.save.unreadable" (logged with its path) before a new game's first save replaces
    // it; true when copied.
    bool KeepUnreadable();
    static constexpr const char* UnreadableFileName = "woodhew.save.unreadable";

    // The file access (the factory's by default).
    void SetSaveToFileApi(ISaveToFileApi* api) { _saveToFileApi = api; }

private:
    std::vector<engine::Ref<ISaveDataProvider>> _saveDataProviders;
    std::vector<engine::Ref<ISaveDataParser>> _saveDataParsers;
    SaveFileFormat _formatter;
    ISaveToFileApi* _saveToFileApi = nullptr;

    // The file's bytes; none (after "Got null data" when it could not be read) without a file.
    std::optional<std::vector<uint8_t>> ReadFile() const;
    // Hands each stored record, with the parser of its exact class (or null), to `use`; throws on
    // the first fault.
    void ReadRecords(const std::vector<uint8_t>& bytes,
                     const std::function<void(const SaveFileFormat::Loaded&, ISaveDataParser*)>& use) const;
    ISaveDataParser* FindParser(const std::any& object) const;
};

}  // namespace Core::Persistent
