#pragma once
// Turns a decoded Graph into the game's plain records through a closed allow-list: each class name
// the game reads is registered with a bind function; an object of any other class fails the whole
// read. Objects are bound children first in an iterative pass from the root, so depth in the input
// never becomes depth of the C++ stack; a cycle, which plain records cannot hold, fails, and so does
// a graph whose shared objects would expand past a cap when copied into records.
//
//   Binder binder;
//   binder.Register<TileInfo>("MapEditor.SavesSystem.TileInfo", [](const BindContext& c) {
//       return TileInfo{c.Get<std::optional<std::string>>("Asset"),
//                       c.Get<std::optional<std::vector<Vector3Int>>>("Positions")};
//   });
//   binder.Alias("Game.Prefabs.PrefabProperties+KeyValue", "Game.Gameplay.Common.PrefabProperties+KeyValue");
//   MapSaveData map = binder.Bind<MapSaveData>(graph);

#include <any>
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/BindContext.h"
#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

class Binder {
public:
    template <class T>
    void Register(std::string className, std::function<T(const BindContext&)> bind) {
        AddEntry(std::move(className), typeid(T),
                 [bind = std::move(bind)](const BindContext& c) -> std::any { return bind(c); });
    }
    // Reads objects recorded under an old class name as the registered current one.
    void Alias(std::string oldName, const std::string& currentName);
    bool Allows(std::string_view className) const;

    // Objects after copying shared ones into every referrer; a graph beyond it fails.
    void SetMaxObjects(size_t maxObjects) { maxObjects_ = maxObjects; }

    // Binds the root to T: a registered record type, or a string, vector or optional of them.
    template <class T>
    T Bind(const Graph& graph) const {
        std::vector<std::any> results = BindAll(graph);
        BindContext root(*this, graph, results, graph.Root());
        return root.Convert<T>(Value::Object(graph.Root()), "the root");
    }

    // The registered class name for a record type, for messages.
    std::string NameOf(std::type_index type) const;

private:
    struct Entry {
        std::string name;
        std::type_index type;
        std::function<std::any(const BindContext&)> bind;
    };

    std::vector<Entry> entries_;
    std::unordered_map<std::string, size_t> byName_;  // class names and aliases to entries_
    size_t maxObjects_ = size_t{1} << 22;

    void AddEntry(std::string name, std::type_index type, std::function<std::any(const BindContext&)> bind);
    // Checks every object reachable from the root and binds the class objects, children first.
    std::vector<std::any> BindAll(const Graph& graph) const;
};

}  // namespace engine::nrbf
