/*
 * Moves the high-score list between its asset and the save record. ProvideSaveData wraps a copy of
 * the entries, ParseSaveData replaces the asset's whole list, and SoftParseSaveData only builds a
 * text from the record. Nothing is merged: scores registered before a load are gone unless the
 * record holds them.
 */
#include "foundation/save_system/HighScoresSaveDataController.h"

#include <stdexcept>

#include "engine/core/TypeRegistry.h"
#include "foundation/save_system/SaveRecords.h"

namespace Core::Persistent {

WOODHEW_TYPE(HighScoresSaveDataController, "Core.Persistent.HighScoresSaveDataController") {}

namespace {

const HighScoreEntriesContainer& Expect(const std::any& data) {
    const auto* scores = std::any_cast<HighScoreEntriesContainer>(&data);
    if (!scores) throw std::invalid_argument("Wrong data type!");
    return *scores;
}

}  // namespace

std::any HighScoresSaveDataController::ProvideSaveData() {
    // Without its asset it has nothing to give: the save system reports the missing object.
    if (!_highScoresData) return {};
    return HighScoreEntriesContainer{_highScoresData->GetEntries()};
}

std::type_index HighScoresSaveDataController::ParseDataType() const { return typeid(HighScoreEntriesContainer); }

void HighScoresSaveDataController::ParseSaveData(const std::any& data) {
    // The record type is checked first, so a wrong record is reported as such even when the asset
    // is missing too.
    const auto& scores = Expect(data);
    if (!_highScoresData) throw std::runtime_error("HighScoresSaveDataController has no _highScoresData");
    _highScoresData->Set(scores.Entries);
}

// Level 0 with 1200 and level 1 with 800 give "0:1200,1:800,", trailing comma included.
std::map<std::string, std::string> HighScoresSaveDataController::SoftParseSaveData(const std::any& data) const {
    std::string text;
    for (const auto& e : Expect(data).Entries) text += std::to_string(e.LevelIndex) + ":" + std::to_string(e.Score) + ",";
    return {{"HiScores", text}};
}

}  // namespace Core::Persistent
