#pragma once
// The plain records the save file holds. Their class and member names are written into the file,
// so they never change; SaveFileFormat maps them to and from the stored object graphs.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Core {

struct HighScoreEntry {
    int32_t LevelIndex = 0;
    int32_t Score = 0;
    // Designers may fill a high-scores asset by hand.
    void Fields(engine::FieldVisitor& v) {
        v.Field("LevelIndex", LevelIndex);
        v.Field("Score", Score);
    }
    bool operator==(const HighScoreEntry&) const = default;
};

}  // namespace Core

namespace Core::Persistent {

template <class T>
struct GenericSaveValue {
    std::optional<std::string> Name;  // a stored null names no asset
    T Value{};
    bool operator==(const GenericSaveValue&) const = default;
};
using GenericSaveValueInt = GenericSaveValue<int32_t>;

struct SaveDataGenericValues {
    std::vector<GenericSaveValueInt> IntValues;
    bool operator==(const SaveDataGenericValues&) const = default;
};

struct HighScoreEntriesContainer {
    std::vector<HighScoreEntry> Entries;
    bool operator==(const HighScoreEntriesContainer&) const = default;
};

}  // namespace Core::Persistent
