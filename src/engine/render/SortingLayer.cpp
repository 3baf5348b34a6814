/*
 * Translates between layer names and ids by scanning one small fixed table. Both directions fall
 * back to Default, so callers always get a usable layer; IsValid is the way to tell a real name
 * from a fallback.
 */
#include "engine/render/SortingLayer.h"

#include <set>

#include "engine/core/Log.h"

namespace engine::render {
namespace {
struct Named {
    const char* name;
    int id;
};
constexpr Named kLayers[] = {{"Background", SortingLayer::kBackground},
                             {"Default", SortingLayer::kDefault},
                             {"Entities", SortingLayer::kEntities},
                             {"Foreground", SortingLayer::kForeground}};
}  // namespace

int SortingLayer::NameToID(std::string_view name) {
    for (const auto& l : kLayers)
        if (name == l.name) return l.id;
    // The set lives as long as the program, and insert reports true only for a name not yet in it,
    // which limits the warning to the first use. An empty name gets Default silently.
    static std::set<std::string, std::less<>> warned;
    if (!name.empty() && warned.insert(std::string(name)).second)
        Log::Warning("Unknown sorting layer \"" + std::string(name) + "\"; drawn in Default");
    return kDefault;
}

std::string SortingLayer::IDToName(int id) {
    for (const auto& l : kLayers)
        if (id == l.id) return l.name;
    return "Default";
}

bool SortingLayer::IsValid(std::string_view name) {
    for (const auto& l : kLayers)
        if (name == l.name) return true;
    return false;
}

}  // namespace engine::render
