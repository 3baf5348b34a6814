#include "flow/level_format/MapSaveDataSerializationBinder.h"

#include <memory>

#include "flow/level_format/LevelFileNames.h"

namespace MapEditor::SavesSystem {

namespace nrbf = engine::nrbf;
using namespace LevelFileNames;
using Game::Gameplay::Common::KeyValuePtr;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

template <class T>
using Maybe = std::optional<T>;

MapSaveDataSerializationBinder::MapSaveDataSerializationBinder() {
    binder_.Register<MapSaveData>(kMapSaveData, [](const nrbf::BindContext& c) {
        return MapSaveData{c.Get<Maybe<std::vector<LayerInfo>>>("Layers"),
                           c.Get<Maybe<std::vector<PrefabInfo>>>("Prefabs"),
                           c.Get<Maybe<GeneralMapData>>("GeneralData")};
    });
    binder_.Register<LayerInfo>(kLayerInfo, [](const nrbf::BindContext& c) {
        return LayerInfo{c.Get<int32_t>("Layer"), c.Get<Maybe<std::vector<TileInfo>>>("Tiles")};
    });
    binder_.Register<TileInfo>(kTileInfo, [](const nrbf::BindContext& c) {
        return TileInfo{c.Get<Maybe<std::string>>("Asset"),
                        c.Get<Maybe<std::vector<SerializableVector3Int>>>("Positions")};
    });
    binder_.Register<SerializableVector3Int>(kVector3Int, [](const nrbf::BindContext& c) {
        return SerializableVector3Int{c.Get<int32_t>("X"), c.Get<int32_t>("Y"), c.Get<int32_t>("Z")};
    });
    binder_.Register<PrefabInfo>(kPrefabInfo, [](const nrbf::BindContext& c) {
        return PrefabInfo{c.Get<Maybe<std::string>>("Guid"), c.Get<Maybe<SerializableVector3>>("WorldPosition"),
                          c.Get<Maybe<std::vector<KeyValuePtr>>>("Properties")};
    });
    binder_.Register<SerializableVector3>(kVector3, [](const nrbf::BindContext& c) {
        return SerializableVector3{c.Get<float>("X"), c.Get<float>("Y"), c.Get<float>("Z")};
    });
    binder_.Register<GeneralMapData>(kGeneralMapData, [](const nrbf::BindContext& c) {
        return GeneralMapData{c.Get<int32_t>("BackgroundId"), c.Get<Maybe<std::string>>("MusicId")};
    });
    // Entries stay shared objects: one entry referred to twice binds to one entry.
    binder_.Register<KeyValuePtr>(kKeyValue, [](const nrbf::BindContext& c) {
        auto entry = std::make_shared<KeyValue>();
        entry->Key = c.Get<Maybe<std::string>>("Key");
        entry->ValueType = c.Get<KeyValue::ValueTypes>("ValueType");
        entry->Value = c.Get<Maybe<std::string>>("Value");
        entry->Options = c.Get<Maybe<std::vector<KeyValue::OptionInfo>>>("Options");
        return entry;
    });
    binder_.Register<KeyValue::ValueTypes>(kValueTypes, [](const nrbf::BindContext& c) {
        return static_cast<KeyValue::ValueTypes>(c.Get<int32_t>("value__"));
    });
    binder_.Register<KeyValue::OptionInfo>(kOptionInfo, [](const nrbf::BindContext& c) {
        return KeyValue::OptionInfo{c.Get<Maybe<std::string>>("Name"), c.Get<Maybe<std::string>>("SpriteName")};
    });
    binder_.Alias(kOldKeyValue, kKeyValue);
    binder_.Alias(kOldValueTypes, kValueTypes);
    binder_.Alias(kOldOptionInfo, kOptionInfo);
}

std::optional<std::string> MapSaveDataSerializationBinder::BindToType(std::string_view /*assemblyName*/,
                                                                      std::string_view typeName) const {
    if (typeName == kOldKeyValue) return std::string(kKeyValue);
    if (typeName == kOldValueTypes) return std::string(kValueTypes);
    if (typeName == kOldOptionInfo) return std::string(kOptionInfo);
    return std::nullopt;
}

}  // namespace MapEditor::SavesSystem
