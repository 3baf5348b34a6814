#pragma once
// Stores the entries of the high-scores asset, and replaces them with the stored ones on load.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/save_system/HighScoresData.h"
#include "foundation/save_system/ISaveDataParser.h"
#include "foundation/save_system/ISaveDataProvider.h"

namespace Core::Persistent {

class HighScoresSaveDataController : public engine::Behaviour, public ISaveDataProvider, public ISaveDataParser {
public:
    // A HighScoreEntriesContainer of the asset's entries; none without an asset.
    std::any ProvideSaveData() override;
    std::type_index ParseDataType() const override;
    void ParseSaveData(const std::any& data) override;
    // "HiScores" -> "level:score," per entry.
    std::map<std::string, std::string> SoftParseSaveData(const std::any& data) const override;

    void Fields(engine::FieldVisitor& v) override { v.Field("_highScoresData", _highScoresData); }

private:
    engine::Ref<Core::HighScoresData> _highScoresData;
};

}  // namespace Core::Persistent
