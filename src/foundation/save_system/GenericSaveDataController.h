#pragma once
// Stores a designer-chosen list of observable integers under their asset names, and puts stored
// values back into the assets of the same name.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "foundation/save_system/ISaveDataParser.h"
#include "foundation/save_system/ISaveDataProvider.h"
#include "foundation/scriptable_values/ScriptableValue.h"

namespace Core::Persistent {

class GenericSaveDataController : public engine::Behaviour, public ISaveDataProvider, public ISaveDataParser {
public:
    // A SaveDataGenericValues with one {name, value} pair per asset, in list order.
    std::any ProvideSaveData() override;
    std::type_index ParseDataType() const override;
    // Sets each stored value on the first asset of that exact name (raising its change event);
    // a name with no asset is logged and skipped.
    void ParseSaveData(const std::any& data) override;
    // Asset name -> value as decimal text.
    std::map<std::string, std::string> SoftParseSaveData(const std::any& data) const override;

    void Fields(engine::FieldVisitor& v) override { v.Field("_intValues", _intValues); }

private:
    std::vector<engine::Ref<QTools::Modules::ScriptableValues::IntValue>> _intValues;
};

}  // namespace Core::Persistent
