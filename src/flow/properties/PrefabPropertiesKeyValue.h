#pragma once
// One typed entry of an object's property bag. The value is always kept as text in the invariant
// encoding of PropertyText; the typed accessors read and write through it. Entries are shared:
// the editor edits them in place and a placed object holds the very entries its level file gave.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Fields.h"

namespace Game::Gameplay::Common {

struct PrefabPropertiesKeyValue {
    enum class ValueTypes : int32_t { String = 0, Integer = 1, Float = 2, Boolean = 3, Option = 4 };

    // One choice of an Option entry: its label and the name of its preview sprite ("" for none).
    struct OptionInfo {
        std::optional<std::string> Name = std::string();
        std::optional<std::string> SpriteName = std::string();

        void Fields(engine::FieldVisitor& v);
        auto operator<=>(const OptionInfo&) const = default;
    };

    // Stored in this order. A level file from another writer may leave any of them null.
    std::optional<std::string> Key = std::string();
    ValueTypes ValueType = ValueTypes::String;
    std::optional<std::string> Value = std::string();
    std::optional<std::vector<OptionInfo>> Options = std::vector<OptionInfo>();

    // Typed views of Value; a read of any entry interprets its text, whatever ValueType says.
    const std::optional<std::string>& StringValue() const { return Value; }
    void SetStringValue(std::optional<std::string> value) { Value = std::move(value); }
    int32_t IntegerValue() const;
    void SetIntegerValue(int32_t value);
    float FloatValue() const;
    void SetFloatValue(float value);
    bool BooleanValue() const;
    void SetBooleanValue(bool value);
    int32_t SelectedOptionIndex() const { return IntegerValue(); }
    void SetSelectedOptionIndex(int32_t index) { SetIntegerValue(index); }

    // The chosen option of an Option entry, or null (not an Option entry, index out of range).
    const OptionInfo* GetCurrentOption() const;

    void Fields(engine::FieldVisitor& v);
    bool operator==(const PrefabPropertiesKeyValue&) const = default;
};

using KeyValuePtr = std::shared_ptr<PrefabPropertiesKeyValue>;

}  // namespace Game::Gameplay::Common
