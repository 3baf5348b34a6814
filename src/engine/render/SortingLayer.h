#pragma once
// The game's sorting layers, back to front: Background, Default, Entities, Foreground.
// A layer's id is its value (its place in the order), so ids compare as the draw order does.

#include <string>
#include <string_view>

namespace engine::render {

class SortingLayer {
public:
    static constexpr int kBackground = -1;
    static constexpr int kDefault = 0;
    static constexpr int kEntities = 1;
    static constexpr int kForeground = 2;

    // Unknown names give Default (and a warning once per name).
    static int NameToID(std::string_view name);
    static std::string IDToName(int id);
    static int GetLayerValueFromID(int id) { return id; }
    static bool IsValid(std::string_view name);
};

}  // namespace engine::render
