#pragma once
// Plain records shaped like the level file's (map, layers, tiles, placed objects with properties),
// their allow-list binder, and a graph builder that writes them as the editor does. Test-only: the
// game's own records live with the game.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/nrbf/Binder.h"
#include "engine/nrbf/Graph.h"

namespace level_test {

struct Vector3Int {
    int32_t X = 0, Y = 0, Z = 0;
    bool operator==(const Vector3Int&) const = default;
};
struct Vector3 {
    float X = 0, Y = 0, Z = 0;
    bool operator==(const Vector3&) const = default;
};
struct OptionInfo {
    std::optional<std::string> Name, SpriteName;
    bool operator==(const OptionInfo&) const = default;
};
struct KeyValue {
    std::optional<std::string> Key;
    int32_t ValueType = 0;
    std::optional<std::string> Value;
    std::optional<std::vector<OptionInfo>> Options;
    bool operator==(const KeyValue&) const = default;
};
struct TileInfo {
    std::optional<std::string> Asset;
    std::optional<std::vector<Vector3Int>> Positions;
    bool operator==(const TileInfo&) const = default;
};
struct LayerInfo {
    int32_t Layer = 0;
    std::optional<std::vector<TileInfo>> Tiles;
    bool operator==(const LayerInfo&) const = default;
};
struct PrefabInfo {
    std::optional<std::string> Guid;
    std::optional<Vector3> WorldPosition;
    std::optional<std::vector<KeyValue>> Properties;
    bool operator==(const PrefabInfo&) const = default;
};
struct GeneralMapData {
    int32_t BackgroundId = 0;
    std::optional<std::string> MusicId;
    bool operator==(const GeneralMapData&) const = default;
};
struct MapSaveData {
    std::optional<std::vector<LayerInfo>> Layers;
    std::optional<std::vector<PrefabInfo>> Prefabs;
    std::optional<GeneralMapData> GeneralData;
    bool operator==(const MapSaveData&) const = default;
};

// Every record class of the level file, and the two old names of the property records.
engine::nrbf::Binder MakeBinder();

// The graph of a map in one library. Equal texts become one shared string and equal Options arrays
// one shared array, as the editor's templates share them.
engine::nrbf::Graph BuildGraph(const MapSaveData& map, const std::string& library);

// The level format's example map: one layer 0 with Grass at (1, 2, 0), no objects, background 0.
MapSaveData ExampleMap();

}  // namespace level_test
