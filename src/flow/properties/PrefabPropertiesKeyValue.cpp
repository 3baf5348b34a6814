#include "flow/properties/PrefabPropertiesKeyValue.h"

#include "engine/core/TypeRegistry.h"
#include "flow/properties/PropertyText.h"

namespace Game::Gameplay::Common {

WOODHEW_ENUM(PrefabPropertiesKeyValue::ValueTypes, "Game.Gameplay.Common.PrefabProperties+KeyValue+ValueTypes",
             {{"String", 0}, {"Integer", 1}, {"Float", 2}, {"Boolean", 3}, {"Option", 4}});

namespace {

// Designer data has no null texts: a null is shown as "" and stays null unless edited.
void OptionalText(engine::FieldVisitor& v, std::string_view name, std::optional<std::string>& text) {
    std::string shown = text.value_or("");
    const std::string before = shown;
    v.Field(name, shown);
    if (shown != before) text = std::move(shown);
}

}  // namespace

void PrefabPropertiesKeyValue::OptionInfo::Fields(engine::FieldVisitor& v) {
    OptionalText(v, "Name", Name);
    OptionalText(v, "SpriteName", SpriteName);
}

void PrefabPropertiesKeyValue::Fields(engine::FieldVisitor& v) {
    OptionalText(v, "Key", Key);
    v.Field("ValueType", ValueType);
    OptionalText(v, "Value", Value);
    // The list gets the same treatment as the texts: the visitor edits a copy, and comparing it
    // with the state before decides whether a null list becomes a real one.
    std::vector<OptionInfo> shown = Options.value_or(std::vector<OptionInfo>());
    const std::vector<OptionInfo> before = shown;
    v.Field("Options", shown);
    if (shown != before) Options = std::move(shown);
}

int32_t PrefabPropertiesKeyValue::IntegerValue() const { return PropertyText::ReadInteger(Value.value_or("")); }
void PrefabPropertiesKeyValue::SetIntegerValue(int32_t value) { Value = PropertyText::WriteInteger(value); }
float PrefabPropertiesKeyValue::FloatValue() const { return PropertyText::ReadFloat(Value.value_or("")); }
void PrefabPropertiesKeyValue::SetFloatValue(float value) { Value = PropertyText::WriteFloat(value); }
bool PrefabPropertiesKeyValue::BooleanValue() const { return PropertyText::ReadBoolean(Value.value_or("")); }
void PrefabPropertiesKeyValue::SetBooleanValue(bool value) { Value = PropertyText::WriteBoolean(value); }

// The pointer leads into Options and is good only until that list changes. With three options "2"
// gives the last and "3" gives null, while text that is no integer reads as 0 and so gives the
// first.
const PrefabPropertiesKeyValue::OptionInfo* PrefabPropertiesKeyValue::GetCurrentOption() const {
    if (ValueType != ValueTypes::Option || !Options) return nullptr;
    int32_t index = IntegerValue();
    if (index < 0 || static_cast<size_t>(index) >= Options->size()) return nullptr;
    return &(*Options)[static_cast<size_t>(index)];
}

}  // namespace Game::Gameplay::Common
