/*
 * Turns held values into text and implements the persistent values on top of the engine's stored
 * settings. Every persistent read or write builds its key from the asset, so two assets of the
 * same type and name share one setting. Reads fall back to the designer's default while nothing is
 * stored, and writes go to the settings before the change event is raised.
 */
#include "foundation/scriptable_values/ScriptableValue.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"

namespace QTools::Modules::ScriptableValues {

WOODHEW_TYPE(IntValue, "QTools.Modules.ScriptableValues.IntValue") {}
WOODHEW_TYPE(FloatValue, "QTools.Modules.ScriptableValues.FloatValue") {}
WOODHEW_TYPE(StringValue, "QTools.Modules.ScriptableValues.StringValue") {}
WOODHEW_TYPE(IntPersistentValue, "QTools.Modules.ScriptableValues.IntPersistentValue") {}
WOODHEW_TYPE(FloatPersistentValue, "QTools.Modules.ScriptableValues.FloatPersistentValue") {}
WOODHEW_TYPE(StringPersistentValue, "QTools.Modules.ScriptableValues.StringPersistentValue") {}

template <>
std::string HeldValue<int>::ToString() const {
    return std::to_string(_value);
}
template <>
std::string HeldValue<float>::ToString() const {
    return engine::ToString(_value);
}
template <>
std::string HeldValue<std::string>::ToString() const {
    return _value;
}

// SetValue calls this before it assigns, so _value is still the old value and both ends of the
// change can be logged. The asset is picked by name, so renaming it ends the logging.
void IntValue::BeforeSet(const int& newValue) {
    if (name() == "IntValue_Game_CurrentLevelIndex")
        engine::Log::Info(engine::Format("CurrentLevelIndex: <color=white>{0}</color> -> <color=white>{1}</color>", _value,
                                         newValue));
}

std::string PersistentKeyCreator::GetKey(const engine::Object& asset) {
    // An IntPersistentValue asset named "Coins" gets
    // "QTools.Modules.ScriptableValues.IntPersistentValue_Coins". Renaming the asset or the type
    // name changes the key, and the value then starts from its default again.
    return engine::Format("{0}_{1}", asset.TypeName(), asset.name());
}

int IntPersistentValue::Value() const { return engine::Prefs::GetInt(PersistentKeyCreator::GetKey(*this), _defaultValue); }

void IntPersistentValue::SetValue(int value) {
    // Stored before the event, so a handler that calls Value() already reads the new number.
    engine::Prefs::SetInt(PersistentKeyCreator::GetKey(*this), value);
    OnValueChanged.Invoke(value);
}

std::string IntPersistentValue::ToString() const { return std::to_string(Value()); }

float FloatPersistentValue::Value() const {
    // Only the default is limited to whole numbers; a stored 0.5 is read back as a fraction.
    return engine::Prefs::GetFloat(PersistentKeyCreator::GetKey(*this), static_cast<float>(_defaultValue));
}

void FloatPersistentValue::SetValue(float value) {
    engine::Prefs::SetFloat(PersistentKeyCreator::GetKey(*this), value);
    OnValueChanged.Invoke(value);  // raised like its twins, so a subscriber is never left stale
}

std::string FloatPersistentValue::ToString() const { return engine::ToString(Value()); }

std::string StringPersistentValue::Value() const {
    return engine::Prefs::GetString(PersistentKeyCreator::GetKey(*this), _defaultValue);
}

void StringPersistentValue::SetValue(std::string value) {
    engine::Prefs::SetString(PersistentKeyCreator::GetKey(*this), value);
    OnValueChanged.Invoke(value);
}

}  // namespace QTools::Modules::ScriptableValues
