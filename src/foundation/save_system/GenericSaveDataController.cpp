/*
 * Copies a list of named integer assets into a save record and back. ProvideSaveData collects the
 * name and value pairs; ParseSaveData looks the assets up by name and sets them, passing the
 * values through ClampRestored first. The clamp takes the level count from levels_, so
 * InjectDependencies has to run before a load for the upper limit to apply.
 */
#include "foundation/save_system/GenericSaveDataController.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Log.h"
#include "foundation/levels/LevelsManager.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/save_system/SaveRecords.h"

namespace Core::Persistent {

WOODHEW_TYPE(GenericSaveDataController, "Core.Persistent.GenericSaveDataController") {}

namespace {

// The pointer form of any_cast gives null for an empty any or another type, which is turned into
// an exception here. The returned reference is valid only as long as data is.
const SaveDataGenericValues& Expect(const std::any& data) {
    const auto* values = std::any_cast<SaveDataGenericValues>(&data);
    if (!values) throw std::invalid_argument("Wrong data type!");
    return *values;
}

}  // namespace

std::any GenericSaveDataController::ProvideSaveData() {
    SaveDataGenericValues data;
    for (const auto& value : _intValues) {
        // A list slot left empty by designers stores nothing rather than a nameless pair.
        if (!value) continue;
        data.IntValues.push_back({value->name(), value->Value()});
    }
    return data;
}

void GenericSaveDataController::InjectDependencies(engine::di::Injector& in) {
    QTools::Modules::LevelsSystem::LevelsManager* levels = nullptr;
    in.Optional(levels);
    levels_ = levels;
}

// With 10 levels, an unlocked index of 12 becomes 10 and a current index of 10 becomes 9. Values
// under other names pass unchanged.
int GenericSaveDataController::ClampRestored(const std::string& name, int value) const {
    const bool unlocked = name == UnlockedLevelIndexName;
    if (!unlocked && name != CurrentLevelIndexName) return value;
    // Past the last level the unlocked index is the number of levels; the current one is a level.
    int highest = value;
    if (levels_) {
        const int count = static_cast<int>(levels_->Levels().size());
        highest = unlocked ? count : std::max(count - 1, 0);
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires. Without levels_, -3 gives the bounds 0 and 0 and becomes 0, while 7 stays 7.
    const int clamped = std::clamp(value, 0, std::max(highest, 0));
    if (clamped != value)
        engine::Log::Warning("Restored " + name + " " + std::to_string(value) + " is outside the campaign; using " +
                             std::to_string(clamped));
    return clamped;
}

std::type_index GenericSaveDataController::ParseDataType() const { return typeid(SaveDataGenericValues); }

// The type check comes before the first SetValue, so a record of the wrong type changes nothing.
// If a name is stored twice, the later value wins.
void GenericSaveDataController::ParseSaveData(const std::any& data) {
    for (const auto& stored : Expect(data).IntValues) {
        QTools::Modules::ScriptableValues::IntValue* target = nullptr;
        for (const auto& value : _intValues)
            if (value && stored.Name && value->name() == *stored.Name) {
                target = value.get();
                break;
            }
        if (!target) {
            engine::Log::Error("Couldn't find int value: <color=#fff>" + stored.Name.value_or("") + "</color>!");
            continue;
        }
        target->SetValue(stored.Name ? ClampRestored(*stored.Name, stored.Value) : stored.Value);
    }
}

std::map<std::string, std::string> GenericSaveDataController::SoftParseSaveData(const std::any& data) const {
    std::map<std::string, std::string> out;
    for (const auto& stored : Expect(data).IntValues) out[stored.Name.value_or("")] = std::to_string(stored.Value);
    return out;
}

}  // namespace Core::Persistent
