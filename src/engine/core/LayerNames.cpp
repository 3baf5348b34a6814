/*
 * Holds a table of 32 names that Load replaces as a whole. Load checks the document into a local
 * array first, so a wrong shape or an entry that is not a string is reported and leaves the table
 * already in force untouched. Lookups scan or index that table and answer a miss with -1 or an
 * empty name.
 */
#include "engine/core/LayerNames.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace engine {

LayerNames::LayerNames() { names_[0] = "Default"; }

void LayerNames::Load(const nlohmann::json& doc, const std::string& file, const ContentProblemSink& report) {
    if (!doc.is_array() || doc.size() != kCount) {
        report({file, "", "expected a list of 32 layer names (\"\" for an unnamed layer), got " +
                              (doc.is_array() ? std::to_string(doc.size()) + " entries" : JsonLimits::Describe(doc))});
        return;
    }
    std::array<std::string, kCount> names;
    for (int i = 0; i < kCount; ++i) {
        const auto& value = doc[static_cast<size_t>(i)];
        if (!value.is_string()) {
            report({file, "/" + std::to_string(i), "expected a layer name, got " + JsonLimits::Describe(value)});
            return;
        }
        names[static_cast<size_t>(i)] = value.get<std::string>();
    }
    // Each name is compared with the earlier ones, so the later index is the one reported. The
    // repeat still stays in the table: with "A" at 3 and 7, IndexOf gives 3 while NameOf(7) gives
    // "A".
    for (int i = 0; i < kCount; ++i)
        for (int j = 0; j < i; ++j)
            if (!names[static_cast<size_t>(i)].empty() && names[static_cast<size_t>(i)] == names[static_cast<size_t>(j)]) {
                report({file, "/" + std::to_string(i), "layer name \"" + names[static_cast<size_t>(i)] + "\" is already layer " +
                                                           std::to_string(j)});
                break;
            }
    names_ = std::move(names);
}

int LayerNames::IndexOf(std::string_view name) const {
    // Unnamed slots hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (names_[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerNames::NameOf(int index) const {
    static const std::string none;
    return index >= 0 && index < kCount ? names_[static_cast<size_t>(index)] : none;
}

}  // namespace engine
