#pragma once
// The class names a level file records, shared by its writer and its binder.

namespace MapEditor::SavesSystem::LevelFileNames {

inline constexpr const char* kMapSaveData = "MapEditor.SavesSystem.MapSaveData";
inline constexpr const char* kLayerInfo = "MapEditor.SavesSystem.LayerInfo";
inline constexpr const char* kTileInfo = "MapEditor.SavesSystem.TileInfo";
inline constexpr const char* kVector3Int = "MapEditor.SavesSystem.SerializableVector3Int";
inline constexpr const char* kPrefabInfo = "MapEditor.SavesSystem.PrefabInfo";
inline constexpr const char* kVector3 = "MapEditor.SavesSystem.SerializableVector3";
inline constexpr const char* kGeneralMapData = "MapEditor.SavesSystem.GeneralMapData";
inline constexpr const char* kKeyValue = "Game.Gameplay.Common.PrefabProperties+KeyValue";
inline constexpr const char* kValueTypes = "Game.Gameplay.Common.PrefabProperties+KeyValue+ValueTypes";
inline constexpr const char* kOptionInfo = "Game.Gameplay.Common.PrefabProperties+KeyValue+OptionInfo";

// Names older level files recorded for the property records.
inline constexpr const char* kOldKeyValue = "Game.Prefabs.PrefabProperties+KeyValue";
inline constexpr const char* kOldValueTypes = "Game.Prefabs.PrefabProperties+KeyValue+ValueTypes";
inline constexpr const char* kOldOptionInfo = "Game.Prefabs.PrefabProperties+KeyValue+OptionInfo";

}  // namespace MapEditor::SavesSystem::LevelFileNames
