/*
 * Reads typed values from a property bag and reports the bad ones. Float, Integer and Boolean go
 * through the Read template, which pairs a parser with the matching writer. The limited Integer
 * and Option build on the plain Integer and then check its range, and all complaints end in Warn.
 * The owner is held by reference, so it must outlive the reader.
 */
#include "flow/properties/PropertyReader.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyText.h"

namespace Game::Gameplay::Common {

namespace {

template <class T, class Parse, class Write>
T Read(const PropertyReader& reader, const PrefabProperties* bag, std::string_view key, T defaultValue, Parse parse,
       Write write) {
    const PrefabPropertiesKeyValue* entry = bag ? bag->GetEntry(key) : nullptr;
    if (!entry) return defaultValue;
    // A null value takes the same path as text that does not parse: a warning and the default.
    const std::string text = entry->Value.value_or("");
    if (auto value = parse(text)) return *value;
    reader.Warn(key, "has \"" + text + "\", not a value of its type: using " + write(defaultValue));
    return defaultValue;
}

}  // namespace

float PropertyReader::Float(std::string_view key, float defaultValue) const {
    return Read<float>(*this, _bag, key, defaultValue, PropertyText::TryReadFloat, PropertyText::WriteFloat);
}

int32_t PropertyReader::Integer(std::string_view key, int32_t defaultValue) const {
    return Read<int32_t>(*this, _bag, key, defaultValue, PropertyText::TryReadInteger, PropertyText::WriteInteger);
}

// The default is held to max as well, and there is no lower limit: with max 100, 120 becomes 100
// but -5 passes.
int32_t PropertyReader::Integer(std::string_view key, int32_t defaultValue, int32_t max) const {
    const int32_t value = Integer(key, defaultValue);
    if (value <= max) return value;
    Warn(key, "is " + std::to_string(value) + ", above its limit: cut to " + std::to_string(max));
    return max;
}

bool PropertyReader::Boolean(std::string_view key, bool defaultValue) const {
    return Read<bool>(*this, _bag, key, defaultValue, PropertyText::TryReadBoolean, PropertyText::WriteBoolean);
}

// The default is range-checked too. With count 3, index 2 is kept while 3 and -1 give 0;
// unreadable text first becomes the default, with its own warning.
int32_t PropertyReader::Option(std::string_view key, int32_t defaultValue, int32_t count) const {
    const int32_t index = Integer(key, defaultValue);
    if (index >= 0 && index < count) return index;
    Warn(key, "chooses " + std::to_string(index) + " of " + std::to_string(count) + " options: using 0");
    return 0;
}

void PropertyReader::Warn(std::string_view key, std::string_view what) const {
    const engine::Vec3 p = _owner.transform().position();
    engine::Log::Warning("'" + _owner.name() + "' at (" + PropertyText::WriteFloat(p.x) + ", " + PropertyText::WriteFloat(p.y) +
                         "): key \"" + std::string(key) + "\" " + std::string(what));
}

}  // namespace Game::Gameplay::Common
