/*
 * Gives the game one place for its fixed strings and numbers, all of them constexpr, and pairs the
 * sorting-layer enum with a lookup from value to layer name.
 */
#pragma once
// Constants shared by every subsystem: resource paths, tags, physics layers, tile sizes.

#include <string_view>

#include "engine/core/Math.h"

namespace Game {

struct GameEngineConstants {
    static constexpr std::string_view LevelsResourcesPath = "Levels/";
    static constexpr std::string_view UntaggedTag = "Untagged";
    static constexpr std::string_view PlayerTag = "Player";
    static constexpr std::string_view EnemyTag = "Enemy";
    static constexpr std::string_view TreeTag = "Tree";
    static constexpr std::string_view CollectableTag = "Collectable";
    static constexpr std::string_view CarriableTag = "Carriable";
    static constexpr std::string_view LadderTag = "Ladder";
    static constexpr std::string_view InteractableTag = "Interactable";
    static constexpr std::string_view TrampolineTag = "Trampoline";
    static constexpr std::string_view WindzoneTag = "Windzone";
    // The layer values from here on are indexes, not bit masks: the mask for index 9 would be 1 <<
    // 9, or 512.
    static constexpr int EnemyLayerIndex = 9;
    static constexpr int CollideWithDefaultOnlyLayerIndex = 13;
    static constexpr int ObstaclesLayerIndex = 14;
    static constexpr int PushableLayerIndex = 15;
    static constexpr int ThrowableLayerIndex = 17;
    static constexpr int ArcadeGameLayerIndex = 18;
    // The half and inverse sizes below are written out, not computed from this one, so they must
    // change with it: a size of 2 would need 1 and 0.5.
    static constexpr float TileSize = 1.0f;
    static constexpr float TileHalfSize = 0.5f;
    static constexpr float TileInvSize = 1.0f;
    static constexpr engine::Vec2 TilesOffset{0.5f, 0.5f};
    static constexpr std::string_view MapFileExtension = "lmx";
};

// Default is 0, so a value-initialised layer means Default; Background is negative and cannot
// index an array directly.
enum class GameWorldSortingLayers { Background = -1, Default = 0, Entities = 1, Foreground = 2 };

class GameWorldLayers {
public:
    // The sorting layer's name; an unknown value logs an error and answers "Default".
    static std::string_view GetLayerName(GameWorldSortingLayers layer);
};

}  // namespace Game
