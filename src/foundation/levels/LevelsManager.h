#pragma once
// The catalogue of campaign levels, loaded once from a resources folder and sorted by index
// (stably: records with the same index keep their load order).

#include <string>
#include <vector>

#include "foundation/levels/ILevel.h"

namespace QTools::Modules::LevelsSystem {

class LevelsManager {
public:
    explicit LevelsManager(const std::string& resourcesPath);
    // Records made elsewhere (tests, tools), sorted the same way; the caller keeps them alive.
    explicit LevelsManager(std::vector<ILevel*> levels);

    static std::vector<ILevel*> LoadLevelsFromResources(const std::string& path);

    ILevel* GetLevelByIndex(int levelIndex) const;
    ILevel* GetNextLevel(const ILevel& level) const { return GetLevelByIndex(level.Index() + 1); }
    template <class T>
    T* GetLevelByIndex(int levelIndex) const {
        return dynamic_cast<T*>(GetLevelByIndex(levelIndex));
    }
    template <class T>
    T* GetNextLevel(const T& level) const {
        return GetLevelByIndex<T>(level.Index() + 1);
    }

    const std::vector<ILevel*>& Levels() const { return levels_; }

private:
    std::vector<ILevel*> levels_;
};

}  // namespace QTools::Modules::LevelsSystem
