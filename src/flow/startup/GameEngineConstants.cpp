/*
 * Registers the sorting-layer enum with its names and numbers, and maps a layer value to its name.
 */
#include "flow/startup/GameEngineConstants.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

// These pairs repeat the enum's values and the strings in the switch below, so a new layer has to
// be added in all three places.
WOODHEW_ENUM(GameWorldSortingLayers, "Game.GameWorldSortingLayers",
             {{"Background", -1}, {"Default", 0}, {"Entities", 1}, {"Foreground", 2}});

std::string_view GameWorldLayers::GetLayerName(GameWorldSortingLayers layer) {
    switch (layer) {
        case GameWorldSortingLayers::Background: return "Background";
        case GameWorldSortingLayers::Default: return "Default";
        case GameWorldSortingLayers::Entities: return "Entities";
        case GameWorldSortingLayers::Foreground: return "Foreground";
    }
    // Only a value outside the four cases gets here; one with no registered name, such as 7, is
    // logged as its number.
    const std::string* name = engine::EnumInfo::Of<GameWorldSortingLayers>().NameOf(static_cast<int64_t>(layer));
    engine::Log::Error("couldn't find layer name: " + (name ? *name : std::to_string(static_cast<int>(layer))));
    return "Default";
}

}  // namespace Game
