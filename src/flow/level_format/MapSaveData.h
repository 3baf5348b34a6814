#pragma once
// The plain records of a level file. Their class and member names are written into the file and
// readers bind by them, so they never change. Any array or text may be null in a file that
// another writer made; the level builders check each.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "flow/properties/PrefabPropertiesKeyValue.h"

namespace MapEditor::SavesSystem {

struct SerializableVector3Int {
    int32_t X = 0, Y = 0, Z = 0;
    static SerializableVector3Int FromVector3Int(engine::Vec3Int v) { return {v.x, v.y, v.z}; }
    engine::Vec3Int Vector3Int() const { return {X, Y, Z}; }
    bool operator==(const SerializableVector3Int&) const = default;
};

struct SerializableVector3 {
    float X = 0, Y = 0, Z = 0;
    static SerializableVector3 FromVector3(engine::Vec3 v) { return {v.x, v.y, v.z}; }
    engine::Vec3 Vector3() const { return {X, Y, Z}; }
    bool operator==(const SerializableVector3&) const = default;
};

// Defined with the others; no record of the file holds one.
struct SerializableVector2Int {
    int32_t X = 0, Y = 0;
    static SerializableVector2Int FromVector2Int(engine::Vec2Int v) { return {v.x, v.y}; }
    engine::Vec2Int Vector2Int() const { return {X, Y}; }
    bool operator==(const SerializableVector2Int&) const = default;
};

// One tile asset, by asset name, and every cell of the layer that holds it.
struct TileInfo {
    std::optional<std::string> Asset;
    std::optional<std::vector<SerializableVector3Int>> Positions;
    bool operator==(const TileInfo&) const = default;
};

struct LayerInfo {
    int32_t Layer = 0;
    std::optional<std::vector<TileInfo>> Tiles;
    bool operator==(const LayerInfo&) const = default;
};

// One placed object: its template's unique id, where it stands and its property entries
// (null when the object has no property bag).
struct PrefabInfo {
    std::optional<std::string> Guid;
    std::optional<SerializableVector3> WorldPosition;
    std::optional<std::vector<Game::Gameplay::Common::KeyValuePtr>> Properties;
};

// The level's background index and music id; a null or empty MusicId keeps the music that plays.
struct GeneralMapData {
    int32_t BackgroundId = 0;
    std::optional<std::string> MusicId;
    bool operator==(const GeneralMapData&) const = default;
};

struct MapSaveData {
    std::optional<std::vector<LayerInfo>> Layers;
    std::optional<std::vector<PrefabInfo>> Prefabs;
    std::optional<GeneralMapData> GeneralData;
};

}  // namespace MapEditor::SavesSystem
