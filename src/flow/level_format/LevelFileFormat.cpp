/*
 * Turns a MapSaveData into the record graph of a level file and back. On the way out, Write takes
 * a graph from ToGraph, which a fresh GraphBuilder assembles from the leaves up, and hands it to
 * the nrbf writer. On the way in, Read parses the bytes into a graph under fixed limits, checks
 * the root and lets the binder make the plain records. Both directions rest on the class names in
 * LevelFileNames and on member names that must agree with those the binder asks for.
 */
#include "flow/level_format/LevelFileFormat.h"

#include <map>
#include <unordered_map>

#include "engine/nrbf/Error.h"
#include "engine/nrbf/Writer.h"
#include "flow/level_format/LevelFileNames.h"

namespace MapEditor::SavesSystem {

namespace nrbf = engine::nrbf;
using namespace LevelFileNames;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

namespace {

// A map of a few thousand tiles is a few hundred thousand records: caps well above that, yet a
// hostile file cannot ask for gigabytes.
nrbf::ReaderLimits LevelLimits() {
    // The shifts give 4,194,304 records, the same length for an array, and 1,048,576 for a string.
    // They go to the reader alone, so Write is not bound by them.
    nrbf::ReaderLimits limits;
    limits.maxRecords = size_t{1} << 22;
    limits.maxArrayLength = size_t{1} << 22;
    limits.maxStringLength = size_t{1} << 20;
    return limits;
}

// Builds one level's graph; each class layout is added when its first object is.
class GraphBuilder {
public:
    nrbf::Graph Build(const MapSaveData& data, const std::string& libraryName) {
        // The library comes first because Type and Class put its index into the layouts they make.
        lib_ = graph_.AddLibrary(libraryName);
        // Parents take their children as finished values, so the three members are built before
        // the root. The root is therefore the last object added and has to be named through
        // SetRoot.
        auto layers = Optional(data.Layers, kLayerInfo, [&](const LayerInfo& l) { return Layer(l); });
        auto prefabs = Optional(data.Prefabs, kPrefabInfo, [&](const PrefabInfo& p) { return Prefab(p); });
        nrbf::Value general = data.GeneralData ? General(*data.GeneralData) : nrbf::Value();
        uint32_t root = graph_.AddClassObject(Class(kMapSaveData), {layers, prefabs, general});
        graph_.SetRoot(root);
        // Moving the graph out makes a builder good for one Build: the lookup tables would still
        // hold indexes into the graph that has left.
        return std::move(graph_);
    }

private:
    nrbf::Graph graph_;
    uint32_t lib_ = 0;
    std::map<std::string, uint32_t> classes_;
    // Keyed by address, not content: two separate entries with equal fields stay two objects, and
    // only a shared entry is referred to again. The entries must outlive the build, or a reused
    // address could stand for the wrong one.
    std::unordered_map<const KeyValue*, uint32_t> entries_;
    std::map<std::string, uint32_t> texts_;
    // Keyed by the whole list in order. The map needs an ordering on OptionInfo that covers both
    // texts, or lists differing only in the uncovered one would be merged.
    std::map<std::vector<KeyValue::OptionInfo>, uint32_t> options_;

    // Names a class by text and library, not by its index, so a layout can mention a class that
    // has not been added yet. With array set, the TileInfo name becomes
    // "MapEditor.SavesSystem.TileInfo[]".
    nrbf::MemberType Type(const char* name, bool array = false) const {
        return nrbf::MemberType::Class(array ? std::string(name) + "[]" : name, lib_);
    }

    // Returns the index of a class layout, adding it on first use. The order of the add calls is
    // the order in which the AddClassObject calls below must list their values. A new record class
    // needs its own branch here, since a name that matches none gets a layout without members.
    uint32_t Class(const char* name) {
        if (auto it = classes_.find(name); it != classes_.end()) return it->second;
        const auto int32 = nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32);
        const auto single = nrbf::MemberType::Primitive(nrbf::PrimitiveType::Single);
        const auto text = nrbf::MemberType::String();
        nrbf::ClassInfo info{name, lib_, {}, {}};
        auto add = [&](const char* member, nrbf::MemberType type) {
            info.memberNames.emplace_back(member);
            info.memberTypes.push_back(std::move(type));
        };
        // A std::string, so that the comparisons below look at characters and not at pointer
        // addresses.
        const std::string n = name;
        if (n == kMapSaveData) {
            add("Layers", Type(kLayerInfo, true));
            add("Prefabs", Type(kPrefabInfo, true));
            add("GeneralData", Type(kGeneralMapData));
        } else if (n == kLayerInfo) {
            add("Layer", int32);
            add("Tiles", Type(kTileInfo, true));
        } else if (n == kTileInfo) {
            add("Asset", text);
            add("Positions", Type(kVector3Int, true));
        } else if (n == kVector3Int || n == kVector3) {
            // Both vectors share the axis names and differ only in type: SerializableVector3
            // stores singles, SerializableVector3Int stores 32-bit integers.
            for (const char* axis : {"X", "Y", "Z"}) add(axis, n == kVector3 ? single : int32);
        } else if (n == kPrefabInfo) {
            add("Guid", text);
            add("WorldPosition", Type(kVector3));
            add("Properties", Type(kKeyValue, true));
        } else if (n == kKeyValue) {
            add("Key", text);
            add("ValueType", Type(kValueTypes));
            add("Value", text);
            add("Options", Type(kOptionInfo, true));
        } else if (n == kValueTypes) {
            add("value__", int32);
        } else if (n == kOptionInfo) {
            add("Name", text);
            add("SpriteName", text);
        } else if (n == kGeneralMapData) {
            add("BackgroundId", int32);
            add("MusicId", text);
        }
        uint32_t index = graph_.AddClass(std::move(info));
        classes_.emplace(name, index);
        return index;
    }

    // Equal texts are one string object, written once and then referred to.
    nrbf::Value Text(const std::optional<std::string>& text) {
        if (!text) return nrbf::Value();
        // The 0 only holds the place until AddString returns the real index. With "A", "B", "A"
        // the third call finds the first entry, adds nothing and returns the same object. A null
        // text has returned already, while an empty one is a string object like any other.
        auto [it, added] = texts_.try_emplace(*text, 0);
        if (added) it->second = graph_.AddString(*text);
        return nrbf::Value::Object(it->second);
    }

    // Runs make on each item first, so the item objects exist before the array that refers to
    // them. Three positions give lengths {3}; an empty vector gives an array of length 0, which is
    // not the same as null. An item may itself be a null value, as Entry returns for a null
    // pointer.
    template <class T, class Make>
    nrbf::Value Array(const std::vector<T>& items, const char* element, Make make) {
        std::vector<nrbf::Value> values;
        values.reserve(items.size());
        for (const T& item : items) values.push_back(make(item));
        nrbf::ArrayInfo info;
        info.element = Type(element);
        info.lengths = {static_cast<int32_t>(items.size())};
        return nrbf::Value::Object(graph_.AddArray(std::move(info), std::move(values)));
    }

    // Keeps the difference between a null array and an empty one, which a reader gets back as no
    // vector or as a vector without items.
    template <class T, class Make>
    nrbf::Value Optional(const std::optional<std::vector<T>>& items, const char* element, Make make) {
        return items ? Array(*items, element, make) : nrbf::Value();
    }

    nrbf::Value Layer(const LayerInfo& layer) {
        auto tiles = Optional(layer.Tiles, kTileInfo, [&](const TileInfo& t) { return Tile(t); });
        return nrbf::Value::Object(graph_.AddClassObject(Class(kLayerInfo), {nrbf::Value::Int32(layer.Layer), tiles}));
    }

    nrbf::Value Tile(const TileInfo& tile) {
        nrbf::Value asset = Text(tile.Asset);
        auto positions = Optional(tile.Positions, kVector3Int, [&](const SerializableVector3Int& p) {
            return nrbf::Value::Object(graph_.AddClassObject(
                Class(kVector3Int), {nrbf::Value::Int32(p.X), nrbf::Value::Int32(p.Y), nrbf::Value::Int32(p.Z)}));
        });
        return nrbf::Value::Object(graph_.AddClassObject(Class(kTileInfo), {asset, positions}));
    }

    nrbf::Value Prefab(const PrefabInfo& prefab) {
        nrbf::Value guid = Text(prefab.Guid);
        // Stays a null value when the prefab has no position, so the member is still present and
        // the values keep matching the layout.
        nrbf::Value position;
        if (prefab.WorldPosition) {
            const SerializableVector3& p = *prefab.WorldPosition;
            position = nrbf::Value::Object(graph_.AddClassObject(
                Class(kVector3), {nrbf::Value::Single(p.X), nrbf::Value::Single(p.Y), nrbf::Value::Single(p.Z)}));
        }
        auto properties = Optional(prefab.Properties, kKeyValue, [&](const Game::Gameplay::Common::KeyValuePtr& e) {
            return Entry(e.get());
        });
        return nrbf::Value::Object(graph_.AddClassObject(Class(kPrefabInfo), {guid, position, properties}));
    }

    // Builds a property entry once for each address and returns the same object when it is met
    // again. A null pointer becomes a null item, which keeps the array's length and the places of
    // its neighbours.
    nrbf::Value Entry(const KeyValue* entry) {
        if (!entry) return nrbf::Value();
        if (auto it = entries_.find(entry); it != entries_.end()) return nrbf::Value::Object(it->second);
        nrbf::Value key = Text(entry->Key);
        // The enumeration is a value: written in place inside its entry.
        uint32_t type = graph_.AddClassObject(
            Class(kValueTypes), {nrbf::Value::Int32(static_cast<int32_t>(entry->ValueType))}, true);
        nrbf::Value value = Text(entry->Value);
        nrbf::Value options;
        if (entry->Options) {
            // Option lists are shared by content, unlike entries: two entries that each own an
            // equal list refer to one array. An entry without options skips this and writes null.
            if (auto it = options_.find(*entry->Options); it != options_.end()) {
                options = nrbf::Value::Object(it->second);
            } else {
                options = Array(*entry->Options, kOptionInfo, [&](const KeyValue::OptionInfo& o) {
                    nrbf::Value name = Text(o.Name);
                    nrbf::Value sprite = Text(o.SpriteName);
                    return nrbf::Value::Object(graph_.AddClassObject(Class(kOptionInfo), {name, sprite}));
                });
                // Index is valid here because Array returned an object value, even for an empty
                // list.
                options_.emplace(*entry->Options, options.Index());
            }
        }
        uint32_t index = graph_.AddClassObject(Class(kKeyValue), {key, nrbf::Value::Object(type), value, options});
        entries_.emplace(entry, index);
        return nrbf::Value::Object(index);
    }

    nrbf::Value General(const GeneralMapData& general) {
        nrbf::Value music = Text(general.MusicId);
        return nrbf::Value::Object(
            graph_.AddClassObject(Class(kGeneralMapData), {nrbf::Value::Int32(general.BackgroundId), music}));
    }
};

}  // namespace

LevelFileFormat::LevelFileFormat() : reader_(LevelLimits()) {}

MapSaveData LevelFileFormat::Read(std::span<const uint8_t> bytes, const std::string& fileName) const {
    try {
        // Thrown inside the try so that the handler below puts the file name in front, as it does
        // for the reader's own errors.
        if (bytes.empty()) throw nrbf::Error("the stream is empty", 0);
        nrbf::Graph graph = reader_.Read(bytes, 0);
        const nrbf::Object& root = graph.At(graph.Root());
        // The kind is tested first because ClassOf is only asked about class objects; a root may
        // also be a string or an array.
        bool isMap = root.kind == nrbf::ObjectKind::Class && graph.ClassOf(root).name == kMapSaveData;
        if (!isMap) {
            // A foreign class anywhere rejects the stream before its root is looked at.
            for (const nrbf::Object& object : graph.Objects())
                if (object.kind == nrbf::ObjectKind::Class && !binder_.Allows(graph.ClassOf(object).name))
                    throw nrbf::Error("unknown class " + graph.ClassOf(object).name + ": not one the game reads",
                                      object.offset);
            std::string held = root.kind == nrbf::ObjectKind::Class ? graph.ClassOf(root).name
                               : root.kind == nrbf::ObjectKind::String ? "System.String" : "an array";
            // Carries the file name itself, because the handler below catches nrbf::Error only and
            // this error passes it by.
            throw NotAMapSaveDataError(fileName + ": the root record is " + held + ", not " + kMapSaveData);
        }
        return binder_.Bind(graph);
    } catch (const nrbf::Error& e) {
        // Builds a new error from the message and the offset, so the caller gets the file name and
        // still has the byte position.
        throw nrbf::Error(fileName + ": " + e.Message(), e.Offset());
    }
}

std::vector<uint8_t> LevelFileFormat::Write(const MapSaveData& data) const {
    return nrbf::Writer().Write(ToGraph(data));
}

nrbf::Graph LevelFileFormat::ToGraph(const MapSaveData& data, const std::string& libraryName) {
    return GraphBuilder().Build(data, libraryName);
}

}  // namespace MapEditor::SavesSystem
