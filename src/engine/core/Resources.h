#pragma once
// The "Resources" folder of the content: assets loaded by a path without extension, as code names
// them ("Levels/level_0", "Localization"), and whole folders of them.
//
//   auto* table = Resources::Load<TextAsset>("Localization");     // Resources/Localization.csv
//   for (Object* o : Resources::LoadAll("Levels/")) ...           // records, templates, level files
//
// A name may belong to several files (Levels/level_0.asset.json and Levels/level_0.lmx): Load<T>
// gives the first, in file-name order, that is a T. Files are loaded by their kind (see
// ContentLoader.h); a file that is no other kind is a TextAsset.

#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Resources {
public:
    static constexpr std::string_view kFolder = "Resources";

    // Null when no file of that name is a T (nothing is logged; broken files are).
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Find(path, +[](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
    }
    static Object* Load(std::string_view path) { return Find(path, nullptr); }

    // Every asset in the folder and its sub-folders, in path order (scene files left out).
    static std::vector<Object*> LoadAll(std::string_view folder);
    template <class T>
    static std::vector<T*> LoadAll(std::string_view folder) {
        std::vector<T*> out;
        for (Object* o : LoadAll(folder))
            if (auto* t = dynamic_cast<T*>(o)) out.push_back(t);
        return out;
    }

private:
    static Object* Find(std::string_view path, bool (*accepts)(Object*));
};

}  // namespace engine
