/*
 * Holds settings as a list of shared key-value entries and reads them as text, whole numbers,
 * fractions or booleans. The getters search through GetEntry, where the first entry with the key
 * wins, and return the caller's default when there is none. Fields shows the list as plain copies
 * and writes back only real changes.
 */
#include "flow/properties/PrefabProperties.h"

#include <memory>

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(PrefabProperties, "Game.Gameplay.Common.PrefabProperties") {}

PrefabPropertiesKeyValue* PrefabProperties::GetEntry(std::string_view key) const {
    // Empty pointers and entries without a key are passed over, so neither can match, not even an
    // empty key.
    for (const KeyValuePtr& entry : _keyValues)
        if (entry && entry->Key && *entry->Key == key) return entry.get();
    return nullptr;
}

std::optional<std::string> PrefabProperties::GetStringValue(std::string_view key,
                                                            std::optional<std::string> defaultValue) const {
    const KeyValue* entry = GetEntry(key);
    // For text, an entry without a value counts as missing. The other getters use the default only
    // for a missing key and leave the conversion to the entry.
    if (!entry || !entry->Value) return defaultValue;
    return entry->Value;
}

int32_t PrefabProperties::GetIntegerValue(std::string_view key, int32_t defaultValue) const {
    const KeyValue* entry = GetEntry(key);
    return entry ? entry->IntegerValue() : defaultValue;
}

float PrefabProperties::GetFloatValue(std::string_view key, float defaultValue) const {
    const KeyValue* entry = GetEntry(key);
    return entry ? entry->FloatValue() : defaultValue;
}

bool PrefabProperties::GetBooleanValue(std::string_view key, bool defaultValue) const {
    const KeyValue* entry = GetEntry(key);
    return entry ? entry->BooleanValue() : defaultValue;
}

void PrefabProperties::AddValueIfDoesntExists(std::string_view key, std::string value, KeyValue::ValueTypes type) {
    // An existing entry keeps its value and type, even when its value is unset.
    if (GetEntry(key)) return;
    auto entry = std::make_shared<KeyValue>();
    entry->Key = std::string(key);
    entry->ValueType = type;
    entry->Value = std::move(value);
    _keyValues.push_back(std::move(entry));
}

void PrefabProperties::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    // Designers see plain entries; the shared entries are rebuilt only when a load or an edit
    // changed them, so copying a placed object from a level keeps the entries it was given.
    std::vector<KeyValue> shown;
    shown.reserve(_keyValues.size());
    // An empty pointer is shown as a default entry, which keeps the positions in both lists equal.
    for (const KeyValuePtr& entry : _keyValues) shown.push_back(entry ? *entry : KeyValue());
    const std::vector<KeyValue> before = shown;
    v.Field("_keyValues", shown);
    if (shown != before) {
        // The rebuild makes new entries: a pointer from an earlier GetEntry may dangle, and other
        // holders of the old entries no longer share changes with this list.
        _keyValues.clear();
        for (KeyValue& entry : shown) _keyValues.push_back(std::make_shared<KeyValue>(std::move(entry)));
    }
    v.Field("Sprites", _sprites);
}

}  // namespace Game::Gameplay::Common
