/*
 * Turns the parsed label document into lists of asset paths, reporting each fault with its JSON
 * path, and finds a label's list by name.
 */
#include "engine/core/AssetLabels.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"

namespace engine {

void AssetLabels::Load(const nlohmann::json& doc, const std::string& file, const ContentProblemSink& report) {
    labels_.clear();
    if (!doc.is_object()) {
        report({file, "", "expected an object of label to list of asset paths, got " + JsonLimits::Describe(doc)});
        return;
    }
    for (auto& [label, list] : doc.items()) {
        std::string where = "/" + JsonLimits::PathStep(label);
        if (!list.is_array()) {
            report({file, where, "expected a list of asset paths, got " + JsonLimits::Describe(list)});
            continue;
        }
        // The label is stored before its entries are checked, so an empty list, or one with only
        // bad entries, makes Find return an empty vector and not null.
        auto& paths = labels_[label];
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& entry = list[i];
            if (!entry.is_string() || entry.get_ref<const std::string&>().empty()) {
                report({file, where + "/" + std::to_string(i), "expected an asset path, got " + JsonLimits::Describe(entry)});
                continue;
            }
            paths.push_back(entry.get<std::string>());
        }
    }
}

// The pointer holds only until the next Load, which clears the map.
const std::vector<std::string>* AssetLabels::Find(std::string_view label) const {
    auto it = labels_.find(label);
    return it == labels_.end() ? nullptr : &it->second;
}

}  // namespace engine
