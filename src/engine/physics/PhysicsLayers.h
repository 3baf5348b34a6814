#pragma once
// The 32 named layers of the world. The names come from content ("layers.json", a JSON array of 32
// strings, "" for an unnamed layer); until a table is loaded only layer 0 is named ("Default").

#include <array>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/LayerMask.h"

namespace engine {

class PhysicsLayers {
public:
    static constexpr int kCount = 32;
    using Names = std::array<std::string, kCount>;

    // Lookups: -1 / "" when unknown.
    static int NameToLayer(std::string_view name);
    static const std::string& LayerToName(int layer);
    // The mask of the named layers; unknown names are left out.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    // Loading: replaces the table; on failure the old table stays and *error says why (file, entry).
    static bool Load(const std::string& path, std::string* error = nullptr);
    static std::optional<Names> Parse(std::string_view text, std::string_view fileName, std::string* error);
    static void Set(const Names& names);
    static void ResetToDefault();
    static const Names& All();
};

}  // namespace engine
