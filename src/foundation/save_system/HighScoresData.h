#pragma once
// The best score of each level index, kept in the save file. Filled through RegisterScore it holds
// at most one entry per level index; a loaded file replaces the entries as they were stored.

#include <vector>

#include "engine/core/DataAsset.h"
#include "foundation/save_system/SaveRecords.h"

namespace Core {

class HighScoresData : public engine::DataAsset {
public:
    // Keeps the higher of the stored and the new score (a new level index is appended).
    void RegisterScore(int levelIndex, int score);
    // The score of the first entry for the level index, 0 when there is none.
    int GetScore(int levelIndex) const;
    void Set(const std::vector<HighScoreEntry>& entries) { _entries = entries; }
    std::vector<HighScoreEntry> GetEntries() const { return _entries; }

    void Fields(engine::FieldVisitor& v) override { v.Field("_entries", _entries); }

private:
    std::vector<HighScoreEntry> _entries;
};

}  // namespace Core
