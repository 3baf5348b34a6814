#pragma once
// Names of the 32 layers, read from "layers.json" in the content folder: a list of exactly 32 names,
// by index, "" for an unnamed layer (the same file the physics library reads). Content may name a
// layer (an object's layer, a layer mask) by these names.

#include <array>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/core/ContentProblem.h"

namespace engine {

class LayerNames {
public:
    static constexpr int kCount = 32;

    // Layer 0 is "Default" until a file says otherwise.
    LayerNames();

    // Reads the document of layers.json. A file that is not 32 names is reported and not used (as
    // physics does not use it); a name given twice is reported, and the first index keeps it.
    void Load(const nlohmann::json& doc, const std::string& file, const ContentProblemSink& report);

    // The index of a named layer, or -1.
    int IndexOf(std::string_view name) const;
    // The name of a layer; empty when unnamed or out of range.
    const std::string& NameOf(int index) const;

private:
    std::array<std::string, kCount> names_;
};

}  // namespace engine
