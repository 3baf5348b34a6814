// `--check-content` rule: the level records under Resources/Levels/ hold each index 0..N-1 exactly
// once, N being how many there are. The game looks levels up by index and advances by index + 1, so
// a gap or a repeat shows only when a player reaches it.

#include <map>
#include <string>
#include <vector>

#include "engine/core/ContentChecker.h"
#include "foundation/levels/ILevel.h"

namespace QTools::Modules::LevelsSystem {
namespace {

constexpr const char* kFolder = "Resources/Levels";  // the catalogue's resources path "Levels/"

void CheckLevelIndices(engine::ContentCheckContext& context) {
    std::vector<std::pair<std::string, int>> records;
    for (const std::string& file : context.Files()) {
        if (!file.starts_with(std::string(kFolder) + "/") || !file.ends_with(".asset.json")) continue;
        if (auto* level = dynamic_cast<ILevel*>(context.Load(file))) records.emplace_back(file, level->Index());
    }
    const int count = static_cast<int>(records.size());
    const std::string range = "0.." + std::to_string(count - 1);
    std::map<int, std::string> owners;
    for (const auto& [file, index] : records) {
        if (index < 0 || index >= count) {
            context.Report(file, "/fields/_levelIndex",
                           "level index " + std::to_string(index) + " is outside " + range + " (" +
                               std::to_string(count) + " level records)");
        } else if (auto [it, fresh] = owners.emplace(index, file); !fresh) {
            context.Report(file, "/fields/_levelIndex",
                           "level index " + std::to_string(index) + " is also the index of " + it->second);
        }
    }
    for (int i = 0; i < count; ++i)
        if (!owners.contains(i))
            context.Report(kFolder, "", "no level record has index " + std::to_string(i) + " (the " +
                                            std::to_string(count) + " records must hold " + range + " once each)");
}

const bool kRegistered = [] {
    engine::ContentChecker::AddCheck(&CheckLevelIndices);
    return true;
}();

}  // namespace
}  // namespace QTools::Modules::LevelsSystem
