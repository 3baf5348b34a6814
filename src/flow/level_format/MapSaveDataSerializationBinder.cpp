/*
 * Tells the nrbf binder how each record class of a level becomes a plain struct. The constructor
 * registers one function per class; a Bind starts at MapSaveData, and the functions reach the
 * nested records through the context. Arrays go through Items, which decides what becomes of null
 * items.
 */
#include "flow/level_format/MapSaveDataSerializationBinder.h"

#include <memory>
#include <string>

#include "engine/core/Log.h"

#include "flow/level_format/LevelFileNames.h"

namespace MapEditor::SavesSystem {

namespace nrbf = engine::nrbf;
using namespace LevelFileNames;
using Game::Gameplay::Common::KeyValuePtr;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

template <class T>
using Maybe = std::optional<T>;

namespace {

// What Items does with a null item: drop it and log, drop it silently, or put a default item in
// its place.
enum class Absent { SkipLogged, SkipQuietly, KeepEmpty };

// Another writer may leave items of an array absent (null). They are passed over (one log line per
// array names where), or kept as empty items where positions count (a stored option is an index).
template <class T>
Maybe<std::vector<T>> Items(const nrbf::BindContext& c, std::string_view member, Absent absent) {
    const nrbf::Value value = c.Member(member);
    const nrbf::Graph& graph = c.GetGraph();
    // The order of the tests matters, since Index may be used only once the value is known to be
    // an object.
    if (value.IsNull() || !value.IsObject() || graph.At(value.Index()).kind != nrbf::ObjectKind::Array)
        return c.Get<Maybe<std::vector<T>>>(member);  // null, or a mismatch the context names
    const nrbf::Object& array = graph.At(value.Index());
    const size_t count = graph.ItemCount(array);
    std::vector<T> out;
    out.reserve(count);
    size_t skipped = 0, first = 0;
    for (size_t i = 0; i < count; ++i) {
        const nrbf::Value item = graph.Item(array, i);
        // With five items of which 1 and 3 are null, the skipping modes return three items, count
        // 2 skipped and remember 1 as the first. KeepEmpty returns all five, so the item at index
        // 4 stays at 4.
        if (!item.IsNull()) out.push_back(c.Convert<T>(item, member));
        else if (absent == Absent::KeepEmpty) out.push_back(T{});
        else if (skipped++ == 0) first = i;
    }
    if (skipped > 0 && absent == Absent::SkipLogged)
        engine::Log::Warning("Level file: " + c.ClassName() + "." + std::string(member) + " holds " +
                             std::to_string(skipped) + " absent item(s), the first at index " + std::to_string(first) +
                             "; skipped");
    return out;
}

}  // namespace

// The member names must match the layouts that GraphBuilder writes. The structs are filled by
// position, so the order of the lines follows the order of their fields: swapping Name and
// SpriteName in OptionInfo would still compile and load the texts into the wrong fields. Members
// read as Maybe accept null, the plain numbers have no such empty state.
MapSaveDataSerializationBinder::MapSaveDataSerializationBinder() {
    binder_.Register<MapSaveData>(kMapSaveData, [](const nrbf::BindContext& c) {
        return MapSaveData{Items<LayerInfo>(c, "Layers", Absent::SkipLogged),
                           Items<PrefabInfo>(c, "Prefabs", Absent::SkipLogged),
                           c.Get<Maybe<GeneralMapData>>("GeneralData")};
    });
    binder_.Register<LayerInfo>(kLayerInfo, [](const nrbf::BindContext& c) {
        return LayerInfo{c.Get<int32_t>("Layer"), Items<TileInfo>(c, "Tiles", Absent::SkipLogged)};
    });
    binder_.Register<TileInfo>(kTileInfo, [](const nrbf::BindContext& c) {
        return TileInfo{c.Get<Maybe<std::string>>("Asset"),
                        Items<SerializableVector3Int>(c, "Positions", Absent::SkipLogged)};
    });
    binder_.Register<SerializableVector3Int>(kVector3Int, [](const nrbf::BindContext& c) {
        return SerializableVector3Int{c.Get<int32_t>("X"), c.Get<int32_t>("Y"), c.Get<int32_t>("Z")};
    });
    binder_.Register<PrefabInfo>(kPrefabInfo, [](const nrbf::BindContext& c) {
        return PrefabInfo{c.Get<Maybe<std::string>>("Guid"), c.Get<Maybe<SerializableVector3>>("WorldPosition"),
                          // Lookups pass over absent entries anyway.
                          Items<KeyValuePtr>(c, "Properties", Absent::SkipQuietly)};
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
        // Dropping a null option would move the later ones down, and a stored index of 2 would
        // then pick what had been option 3.
        entry->Options = Items<KeyValue::OptionInfo>(c, "Options", Absent::KeepEmpty);
        return entry;
    });
    // The enumeration is recorded as a class of its own with the single member value__, which
    // holds its number.
    binder_.Register<KeyValue::ValueTypes>(kValueTypes, [](const nrbf::BindContext& c) {
        return static_cast<KeyValue::ValueTypes>(c.Get<int32_t>("value__"));
    });
    binder_.Register<KeyValue::OptionInfo>(kOptionInfo, [](const nrbf::BindContext& c) {
        return KeyValue::OptionInfo{c.Get<Maybe<std::string>>("Name"), c.Get<Maybe<std::string>>("SpriteName")};
    });
    // With the aliases, files that record the old names bind through the same three functions as
    // new ones.
    binder_.Alias(kOldKeyValue, kKeyValue);
    binder_.Alias(kOldValueTypes, kValueTypes);
    binder_.Alias(kOldOptionInfo, kOptionInfo);
}

// Answers from its own comparisons and does not ask the binder, so these three pairs must be kept
// in step with the aliases in the constructor.
std::optional<std::string> MapSaveDataSerializationBinder::BindToType(std::string_view /*assemblyName*/,
                                                                      std::string_view typeName) const {
    if (typeName == kOldKeyValue) return std::string(kKeyValue);
    if (typeName == kOldValueTypes) return std::string(kValueTypes);
    if (typeName == kOldOptionInfo) return std::string(kOptionInfo);
    return std::nullopt;
}

}  // namespace MapEditor::SavesSystem
