#pragma once
// Stores a designer-chosen list of observable integers under their asset names, and puts stored
// values back into the assets of the same name.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "foundation/save_system/ISaveDataParser.h"
#include "foundation/save_system/ISaveDataProvider.h"
#include "foundation/scriptable_values/ScriptableValue.h"

namespace QTools::Modules::LevelsSystem {
class LevelsManager;
}

namespace Core::Persistent {

class GenericSaveDataController : public engine::Behaviour,
                                  public ISaveDataProvider,
                                  public ISaveDataParser,
                                  public engine::di::IInjectable {
public:
    // A SaveDataGenericValues with one {name, value} pair per asset, in list order.
    std::any ProvideSaveData() override;
    std::type_index ParseDataType() const override;
    // Sets each stored value on the first asset of that exact name (raising its change event);
    // a name with no asset is logged and skipped. The unlocked and current level indices are
    // clamped to the campaign (logged), so no state names a level that does not exist.
    void ParseSaveData(const std::any& data) override;
    // Asset name -> value as decimal text.
    std::map<std::string, std::string> SoftParseSaveData(const std::any& data) const override;

    void Fields(engine::FieldVisitor& v) override { v.Field("_intValues", _intValues); }
    // The campaign, when bound; without it only negative indices are raised to 0.
    void InjectDependencies(engine::di::Injector& in) override;

    static constexpr const char* UnlockedLevelIndexName = "IntValue_Game_UnlockedLevelIndex";
    static constexpr const char* CurrentLevelIndexName = "IntValue_Game_CurrentLevelIndex";

private:
    int ClampRestored(const std::string& name, int value) const;

    std::vector<engine::Ref<QTools::Modules::ScriptableValues::IntValue>> _intValues;
    const QTools::Modules::LevelsSystem::LevelsManager* levels_ = nullptr;
};

}  // namespace Core::Persistent
