/*
 * Converts plain level records into an object graph and supplies the binder for the way back.
 * BuildGraph runs a Builder that walks down from the map, adds one graph object per record and
 * returns indices which the parent stores as its values. The Builder's caches of classes, strings
 * and option arrays belong to one graph, since they hold indices into it. MakeBinder asks for
 * members by the same class and member names that the Builder writes, so a name changed on one
 * side has to change on the other.
 */
#include "LevelRecords.h"

#include <map>

namespace level_test {

using namespace engine::nrbf;

namespace {

// Both the Builder and the binder form their class names from these two prefixes. Nested classes
// add "+Name" and array types add "[]".
const std::string kNs = "MapEditor.SavesSystem.";
const std::string kKeyValue = "Game.Gameplay.Common.PrefabProperties+KeyValue";

// Keeps a reference to the graph, which must outlive it. Objects are added parent first: each
// method creates its object empty where it has children, adds the children, and then fills in the
// values.
class Builder {
public:
    Builder(Graph& g, const std::string& library) : g_(g) { lib_ = g_.AddLibrary(library); }

    // Answers the index of the map object, which BuildGraph makes the root.
    uint32_t Map(const MapSaveData& m) {
        uint32_t cls = Class(kNs + "MapSaveData", {{"Layers", ClassType(kNs + "LayerInfo[]")},
                                                   {"Prefabs", ClassType(kNs + "PrefabInfo[]")},
                                                   {"GeneralData", ClassType(kNs + "GeneralMapData")}});
        uint32_t o = g_.AddClassObject(cls);
        // A braced list is evaluated from left to right, so layers enter the graph before prefabs
        // and prefabs before the general data. Moving these calls out into plain function
        // arguments would lose that order.
        Set(o, {Array(m.Layers, kNs + "LayerInfo", [&](const LayerInfo& l) { return Layer(l); }),
                Array(m.Prefabs, kNs + "PrefabInfo", [&](const PrefabInfo& p) { return Prefab(p); }),
                m.GeneralData ? Value::Object(General(*m.GeneralData)) : Value()});
        return o;
    }

private:
    Graph& g_;
    uint32_t lib_;
    // Class name to class index, so that each class is added once however many objects use it.
    std::map<std::string, uint32_t> classes_;
    // Text to the index of its string object.
    std::map<std::string, uint32_t> strings_;
    // Keyed by the content of an options list, not by its address. OptionInfo has equality but no
    // ordering, so the comparator turns both lists into pairs of optional strings and compares
    // those; an absent name sorts before any text. Two lists holding just ("Fast", "icon") are
    // neither less than the other and so are one key.
    std::map<std::vector<OptionInfo>, uint32_t, bool (*)(const std::vector<OptionInfo>&, const std::vector<OptionInfo>&)>
        options_{[](const std::vector<OptionInfo>& a, const std::vector<OptionInfo>& b) {
            auto key = [](const std::vector<OptionInfo>& v) {
                std::vector<std::pair<std::optional<std::string>, std::optional<std::string>>> k;
                for (auto& o : v) k.push_back({o.Name, o.SpriteName});
                return k;
            };
            return key(a) < key(b);
        }};

    // Used for array types as well, with "[]" already in the name.
    MemberType ClassType(const std::string& name) const { return MemberType::Class(name, lib_); }

    // Finds or adds a class. On a repeat call the member list is ignored and the first layout
    // stands, so calls with the same name must pass the same members in the same order.
    uint32_t Class(const std::string& name, std::vector<std::pair<std::string, MemberType>> members) {
        auto it = classes_.find(name);
        if (it != classes_.end()) return it->second;
        ClassInfo info;
        info.name = name;
        info.library = lib_;
        for (auto& [n, t] : members) {
            info.memberNames.push_back(n);
            info.memberTypes.push_back(t);
        }
        return classes_[name] = g_.AddClass(std::move(info));
    }

    // Values must be in the order of the class's members, or of the array's items. The object is
    // looked up by index after the values are complete, so no reference into the graph is held
    // while children are being added.
    void Set(uint32_t object, std::vector<Value> values) { g_.MutableObject(object).values = std::move(values); }

    // Absent text becomes a null value, while an empty text is still a string object. Equal texts
    // get the same index: two tiles with the asset "Grass" refer to one string.
    Value Text(const std::optional<std::string>& s) {
        if (!s) return Value();
        auto it = strings_.find(*s);
        if (it == strings_.end()) it = strings_.emplace(*s, g_.AddString(*s)).first;
        return Value::Object(it->second);
    }

    // An absent list becomes null and an empty one an array of length 0, so the two stay distinct.
    // The callback adds one item to the graph and answers its index; three items give lengths {3}
    // and three object values in list order.
    template <class T, class F>
    Value Array(const std::optional<std::vector<T>>& items, const std::string& element, F each) {
        if (!items) return Value();
        ArrayInfo info;
        info.element = ClassType(element);
        info.lengths = {static_cast<int32_t>(items->size())};
        // The array is added before its items, in the same parent-first order as class objects.
        uint32_t a = g_.AddArray(info);
        std::vector<Value> values;
        for (const auto& item : *items) values.push_back(Value::Object(each(item)));
        Set(a, std::move(values));
        return Value::Object(a);
    }

    // The layer number is stored in the object itself, while the tiles hang off it as an array of
    // objects.
    uint32_t Layer(const LayerInfo& l) {
        uint32_t cls = Class(kNs + "LayerInfo", {{"Layer", MemberType::Primitive(PrimitiveType::Int32)},
                                                 {"Tiles", ClassType(kNs + "TileInfo[]")}});
        uint32_t o = g_.AddClassObject(cls);
        Set(o, {Value::Int32(l.Layer), Array(l.Tiles, kNs + "TileInfo", [&](const TileInfo& t) { return Tile(t); })});
        return o;
    }

    uint32_t Tile(const TileInfo& t) {
        uint32_t cls = Class(kNs + "TileInfo", {{"Asset", MemberType::String()},
                                                {"Positions", ClassType(kNs + "SerializableVector3Int[]")}});
        uint32_t o = g_.AddClassObject(cls);
        // The asset text is resolved first, so a new string enters the graph ahead of the
        // positions.
        Value asset = Text(t.Asset);
        Set(o, {asset, Array(t.Positions, kNs + "SerializableVector3Int", [&](const Vector3Int& v) { return Cell(v); })});
        return o;
    }

    // With primitive members alone there are no children to wait for, so the values go in at once.
    // Equal cells are not shared: each call adds an object.
    uint32_t Cell(const Vector3Int& v) {
        auto i32 = MemberType::Primitive(PrimitiveType::Int32);
        uint32_t cls = Class(kNs + "SerializableVector3Int", {{"X", i32}, {"Y", i32}, {"Z", i32}});
        return g_.AddClassObject(cls, {Value::Int32(v.X), Value::Int32(v.Y), Value::Int32(v.Z)});
    }

    uint32_t Position(const Vector3& v) {
        auto f = MemberType::Primitive(PrimitiveType::Single);
        uint32_t cls = Class(kNs + "SerializableVector3", {{"X", f}, {"Y", f}, {"Z", f}});
        return g_.AddClassObject(cls, {Value::Single(v.X), Value::Single(v.Y), Value::Single(v.Z)});
    }

    uint32_t Prefab(const PrefabInfo& p) {
        uint32_t cls = Class(kNs + "PrefabInfo", {{"Guid", MemberType::String()},
                                                  {"WorldPosition", ClassType(kNs + "SerializableVector3")},
                                                  {"Properties", ClassType(kKeyValue + "[]")}});
        uint32_t o = g_.AddClassObject(cls);
        Value guid = Text(p.Guid);
        // A missing position is written as null and not as (0, 0, 0).
        Value position = p.WorldPosition ? Value::Object(Position(*p.WorldPosition)) : Value();
        Set(o, {guid, position, Array(p.Properties, kKeyValue, [&](const KeyValue& kv) { return Property(kv); })});
        return o;
    }

    // Besides its two texts, a property owns an enumeration object and refers to an options array
    // that other properties may share.
    uint32_t Property(const KeyValue& kv) {
        uint32_t cls = Class(kKeyValue, {{"Key", MemberType::String()},
                                         {"ValueType", ClassType(kKeyValue + "+ValueTypes")},
                                         {"Value", MemberType::String()},
                                         {"Options", ClassType(kKeyValue + "+OptionInfo[]")}});
        // The enumeration is a class with the single member value__, the name .NET gives to an
        // enum's underlying field.
        uint32_t enumClass = Class(kKeyValue + "+ValueTypes", {{"value__", MemberType::Primitive(PrimitiveType::Int32)}});
        uint32_t o = g_.AddClassObject(cls);
        Value key = Text(kv.Key);
        // Marked inline because an enum is a value type with no identity to share, so each
        // property gets its own. A ValueType of 2 becomes an object whose value__ is 2.
        uint32_t valueType = g_.AddClassObject(enumClass, {Value::Int32(kv.ValueType)}, /*inlineValue=*/true);
        Value value = Text(kv.Value);
        Value options;
        // Absent options stay null. The first list with a given content adds an array and records
        // its index; a later equal list reuses that index and adds nothing, neither the array nor
        // its option objects.
        if (kv.Options) {
            auto it = options_.find(*kv.Options);
            if (it == options_.end()) {
                options = Array(kv.Options, kKeyValue + "+OptionInfo", [&](const OptionInfo& op) { return Option(op); });
                // Array cannot have answered null here, since the list is known to be present, so
                // there is an index to store.
                options_.emplace(*kv.Options, options.Index());
            } else {
                options = Value::Object(it->second);
            }
        }
        Set(o, {key, Value::Object(valueType), value, options});
        return o;
    }

    uint32_t Option(const OptionInfo& op) {
        uint32_t cls = Class(kKeyValue + "+OptionInfo", {{"Name", MemberType::String()}, {"SpriteName", MemberType::String()}});
        uint32_t o = g_.AddClassObject(cls);
        // Resolved before the sprite name, so Name's string comes first when both are new.
        Value name = Text(op.Name);
        Set(o, {name, Text(op.SpriteName)});
        return o;
    }

    // A map without music gets a null MusicId, while the background number is always written.
    uint32_t General(const GeneralMapData& d) {
        uint32_t cls = Class(kNs + "GeneralMapData", {{"BackgroundId", MemberType::Primitive(PrimitiveType::Int32)},
                                                      {"MusicId", MemberType::String()}});
        uint32_t o = g_.AddClassObject(cls);
        Set(o, {Value::Int32(d.BackgroundId), Text(d.MusicId)});
        return o;
    }
};

// Lets the binder below ask for the very field types that the records declare.
template <class T>
using Opt = std::optional<T>;

}  // namespace

// Each function builds one record from a decoded class object. The braces fill fields by position,
// so the Get calls must follow the declaration order in LevelRecords.h. Members that may be null
// are asked for as optionals, numbers as plain values.
Binder MakeBinder() {
    Binder b;
    b.Register<MapSaveData>(kNs + "MapSaveData", [](const BindContext& c) {
        return MapSaveData{c.Get<Opt<std::vector<LayerInfo>>>("Layers"), c.Get<Opt<std::vector<PrefabInfo>>>("Prefabs"),
                           c.Get<Opt<GeneralMapData>>("GeneralData")};
    });
    b.Register<LayerInfo>(kNs + "LayerInfo", [](const BindContext& c) {
        return LayerInfo{c.Get<int32_t>("Layer"), c.Get<Opt<std::vector<TileInfo>>>("Tiles")};
    });
    b.Register<TileInfo>(kNs + "TileInfo", [](const BindContext& c) {
        return TileInfo{c.Get<Opt<std::string>>("Asset"), c.Get<Opt<std::vector<Vector3Int>>>("Positions")};
    });
    b.Register<Vector3Int>(kNs + "SerializableVector3Int", [](const BindContext& c) {
        return Vector3Int{c.Get<int32_t>("X"), c.Get<int32_t>("Y"), c.Get<int32_t>("Z")};
    });
    b.Register<Vector3>(kNs + "SerializableVector3", [](const BindContext& c) {
        return Vector3{c.Get<float>("X"), c.Get<float>("Y"), c.Get<float>("Z")};
    });
    b.Register<PrefabInfo>(kNs + "PrefabInfo", [](const BindContext& c) {
        return PrefabInfo{c.Get<Opt<std::string>>("Guid"), c.Get<Opt<Vector3>>("WorldPosition"),
                          c.Get<Opt<std::vector<KeyValue>>>("Properties")};
    });
    // ValueType is asked for as a number although the stream holds an object there; the
    // registration for ValueTypes below makes that conversion.
    b.Register<KeyValue>(kKeyValue, [](const BindContext& c) {
        return KeyValue{c.Get<Opt<std::string>>("Key"), c.Get<int32_t>("ValueType"), c.Get<Opt<std::string>>("Value"),
                        c.Get<Opt<std::vector<OptionInfo>>>("Options")};
    });
    // The enumeration arrives as a value object with one member; its record binds to the number.
    b.Register<int32_t>(kKeyValue + "+ValueTypes", [](const BindContext& c) { return c.Get<int32_t>("value__"); });
    b.Register<OptionInfo>(kKeyValue + "+OptionInfo", [](const BindContext& c) {
        return OptionInfo{c.Get<Opt<std::string>>("Name"), c.Get<Opt<std::string>>("SpriteName")};
    });
    b.Register<GeneralMapData>(kNs + "GeneralMapData", [](const BindContext& c) {
        return GeneralMapData{c.Get<int32_t>("BackgroundId"), c.Get<Opt<std::string>>("MusicId")};
    });
    // The nested enumeration needs an alias of its own, because its full name contains the name of
    // the outer class.
    b.Alias("Game.Prefabs.PrefabProperties+KeyValue", kKeyValue);
    b.Alias("Game.Prefabs.PrefabProperties+KeyValue+ValueTypes", kKeyValue + "+ValueTypes");
    return b;
}

// The Builder and its caches last for this one call, so nothing is shared between two graphs.
Graph BuildGraph(const MapSaveData& map, const std::string& library) {
    Graph g;
    Builder builder(g, library);
    g.SetRoot(builder.Map(map));
    return g;
}

MapSaveData ExampleMap() {
    MapSaveData m;
    m.Layers = std::vector<LayerInfo>{{0, std::vector<TileInfo>{{"Grass", std::vector<Vector3Int>{{1, 2, 0}}}}}};
    // Present but empty, so it is written as an array of length 0 and not as null; the missing
    // MusicId below covers the null case.
    m.Prefabs = std::vector<PrefabInfo>{};
    m.GeneralData = GeneralMapData{0, std::nullopt};
    return m;
}

}  // namespace level_test
