#pragma once
// Compiles a level source (docs/levels.md) into the bytes of a level file. Every fault of the
// source is listed with its line and column; a source with any fault gives no level.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ContentCatalogue.h"
#include "Fault.h"
#include "flow/level_format/MapSaveData.h"

namespace levels {

class LevelCompiler {
public:
    // The templates that every campaign level places exactly once.
    static constexpr const char* kStartTemplate = "LevelStartingPoint";
    static constexpr const char* kFinishTemplate = "FinishArea";

    explicit LevelCompiler(const ContentCatalogue& catalogue) : catalogue_(catalogue) {}

    // The level of a source's text; none when faults were added. `file` names the source in faults.
    std::optional<MapEditor::SavesSystem::MapSaveData> Build(std::string_view text, const std::string& file,
                                                            std::vector<Fault>& faults) const;
    // The same, written as a level file.
    std::optional<std::vector<uint8_t>> Compile(std::string_view text, const std::string& file,
                                                std::vector<Fault>& faults) const;

private:
    const ContentCatalogue& catalogue_;
};

}  // namespace levels
