/*
 * Turns a property's source text into its stored form, or into a reason for refusal, by switching
 * on the declared type. Integer and option texts share one strict whole-number parser, whose
 * separate range flag lets the caller tell an oversized number from text that is no number.
 * Numbers, booleans and options are parsed and then written anew through PropertyText, while
 * strings pass through as they are. The reason is set only on paths that return none.
 */
#include "PropertyCheck.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "flow/properties/PropertyText.h"

namespace levels {
namespace {

using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;
using Game::Gameplay::Common::PropertyText;

// Folds ASCII letters only, so the result does not depend on the locale and bytes above 127 stay
// as they are.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return out;
}

// Whole decimal digits with an optional "-": the form level files write.
std::optional<int32_t> StrictInteger(std::string_view text, bool& outOfRange) {
    outOfRange = false;
    std::string_view digits = text.starts_with('-') ? text.substr(1) : text;
    // Rejects "", "-", "+5" and " 5" before parsing, so a later range error can only mean a real
    // number too big for int32_t, such as "2147483648".
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        outOfRange = true;
        return std::nullopt;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> CheckPropertyText(const KeyValue& declared, std::string_view text, std::string& why) {
    bool outOfRange = false;
    switch (declared.ValueType) {
        case KeyValue::ValueTypes::String:
            return std::string(text);
        case KeyValue::ValueTypes::Integer:
            if (auto v = StrictInteger(text, outOfRange)) return PropertyText::WriteInteger(*v);
            why = outOfRange ? "\"" + std::string(text) + "\" is out of range for an Integer"
                             : "\"" + std::string(text) + "\" is not an Integer";
            return std::nullopt;
        case KeyValue::ValueTypes::Float: {
            float v = 0;
            auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            if (ec == std::errc::result_out_of_range) {
                why = "\"" + std::string(text) + "\" is out of range for a Float";
                return std::nullopt;
            }
            // from_chars stops at the first character it cannot use, so the end test refuses
            // "1.5x". It also accepts "inf" and "nan", which isfinite refuses.
            if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
                why = "\"" + std::string(text) + "\" is not a Float";
                return std::nullopt;
            }
            return PropertyText::WriteFloat(v);
        }
        case KeyValue::ValueTypes::Boolean:
            if (Lower(text) == "true") return PropertyText::WriteBoolean(true);
            if (Lower(text) == "false") return PropertyText::WriteBoolean(false);
            why = "\"" + std::string(text) + "\" is not a Boolean (True or False)";
            return std::nullopt;
        case KeyValue::ValueTypes::Option: {
            // Absent Options count as zero, which also keeps the loop below from dereferencing
            // them.
            const int count = declared.Options ? static_cast<int>(declared.Options->size()) : 0;
            // A whole number is taken as an index before any name is compared. With three options
            // "2" is accepted and "3" refused.
            if (auto v = StrictInteger(text, outOfRange); v || outOfRange) {
                if (v && *v >= 0 && *v < count) return PropertyText::WriteInteger(*v);
                why = "option " + std::string(text) + " is out of range 0.." + std::to_string(count - 1);
                return std::nullopt;
            }
            std::string names;
            for (int i = 0; i < count; ++i) {
                const auto& name = (*declared.Options)[i].Name;
                // Names match exactly, case included, and an option without a name cannot match.
                if (name && *name == text) return PropertyText::WriteInteger(i);
                names += (i ? ", " : "") + name.value_or("");
            }
            why = "\"" + std::string(text) + "\" is no option (an index 0.." + std::to_string(count - 1) +
                  " or one of: " + names + ")";
            return std::nullopt;
        }
    }
    why = "unknown value type";
    return std::nullopt;
}

}  // namespace levels
