/*
 * Builds a sorted list of level pointers and looks levels up in it. The path constructor gathers
 * the levels and delegates to the list constructor, so both share one sort.
 */
#include "foundation/levels/LevelsManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"

namespace QTools::Modules::LevelsSystem {

LevelsManager::LevelsManager(const std::string& resourcesPath) : LevelsManager(LoadLevelsFromResources(resourcesPath)) {}

LevelsManager::LevelsManager(std::vector<ILevel*> levels) : levels_(std::move(levels)) {
    std::stable_sort(levels_.begin(), levels_.end(), [](ILevel* a, ILevel* b) { return a->Index() < b->Index(); });
}

std::vector<ILevel*> LevelsManager::LoadLevelsFromResources(const std::string& path) {
    std::vector<ILevel*> out;
    for (engine::Object* o : engine::Resources::LoadAll(path)) {
        // A game object carries its level as a component, while a data asset is the level itself.
        if (auto* g = dynamic_cast<engine::GameObject*>(o)) {
            if (auto* level = g->GetComponent<ILevel>()) out.push_back(level);
        } else if (auto* level = dynamic_cast<ILevel*>(o)) {
            out.push_back(level);
        }
        // Anything else (the level files beside the records) is not a level.
    }
    return out;
}

// Matches the index value, not the position: with levels 0, 1 and 3, asking for 2 gives null.
ILevel* LevelsManager::GetLevelByIndex(int levelIndex) const {
    for (ILevel* l : levels_)
        if (l->Index() == levelIndex) return l;
    return nullptr;
}

}  // namespace QTools::Modules::LevelsSystem
