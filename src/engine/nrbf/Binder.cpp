/*
 * Keeps the registered classes and walks a graph from its root with an explicit stack, binding
 * each class object after everything it refers to. Names and aliases map to indices into one entry
 * list. BindAll first checks the class names, then fills a result vector indexed like the graph's
 * objects, which BindContext reads while later objects are bound. Registration has to come first,
 * since an unknown class name ends the read.
 */
#include "engine/nrbf/Binder.h"

#include <stdexcept>

namespace engine::nrbf {
namespace {

// New: not reached yet. Open: on the stack, with children still being bound. Done: finished, so
// further references just share its result.
enum class Visit : uint8_t { New, Open, Done };

}  // namespace

void Binder::AddEntry(std::string name, std::type_index type, std::function<std::any(const BindContext&)> bind) {
    if (byName_.count(name)) throw std::logic_error("class " + name + " is registered twice");
    entries_.push_back({name, type, std::move(bind)});
    // An index stays good when entries_ grows; a pointer to the entry would not.
    byName_.emplace(std::move(name), entries_.size() - 1);
}

void Binder::Alias(std::string oldName, const std::string& currentName) {
    auto it = byName_.find(currentName);
    if (it == byName_.end()) throw std::logic_error("alias of " + currentName + ", which is not registered");
    if (byName_.count(oldName)) throw std::logic_error("class " + oldName + " is registered twice");
    // Stores the entry's index, not the name, so an alias can itself be the target of another
    // alias.
    byName_.emplace(std::move(oldName), it->second);
}

bool Binder::Allows(std::string_view className) const { return byName_.count(std::string(className)) > 0; }

std::string Binder::NameOf(std::type_index type) const {
    // A type registered under several class names is reported by the first one registered.
    for (const auto& e : entries_)
        if (e.type == type) return "an object of " + e.name;
    return std::string("an object of an unregistered type");
}

std::vector<std::any> Binder::BindAll(const Graph& graph) const {
    const auto& objects = graph.Objects();
    if (!graph.HasRoot()) throw Error("the graph has no root", 0);
    std::vector<std::any> results(objects.size());
    std::vector<Visit> state(objects.size(), Visit::New);
    // For each finished object, how many objects it becomes once shared ones are copied into every
    // referrer.
    std::vector<size_t> expanded(objects.size(), 0);
    struct Frame {
        uint32_t object;
        size_t next;
    };
    std::vector<Frame> stack;

    // Every class the stream names must be allowed, reachable from the root or not.
    std::vector<uint8_t> checked(graph.Classes().size(), 0);
    // Checking up front also means the byName_.at lookup during the walk cannot miss. The checked
    // flags save looking up a class again for each of its objects.
    for (const Object& o : objects) {
        if (o.kind != ObjectKind::Class || checked[o.classIndex]) continue;
        if (!byName_.count(graph.ClassOf(o).name))
            throw Error("unknown class " + graph.ClassOf(o).name + ": not one the game reads", o.offset);
        checked[o.classIndex] = 1;
    }

    auto enter = [&](uint32_t index) {
        state[index] = Visit::Open;
        stack.push_back({index, 0});
    };

    enter(graph.Root());
    while (!stack.empty()) {
        Frame& frame = stack.back();
        const Object& o = objects[frame.object];
        const auto& values = o.values;  // empty for strings and raw arrays
        if (frame.next < values.size()) {
            // Advancing before the child is entered lets the parent resume at its next value when
            // the child is popped.
            const Value& v = values[frame.next++];
            if (!v.IsObject()) continue;
            uint32_t child = v.Index();
            // An open child is an ancestor of this object or the object itself, so its result
            // could never be ready in time.
            if (state[child] == Visit::Open)
                throw Error("object " + std::to_string(o.id) + " refers to object " + std::to_string(objects[child].id) +
                                " which contains it: plain records cannot hold a cycle",
                            o.offset);
            if (state[child] == Visit::New) enter(child);  // may move `frame`
            continue;
        }
        // All children are bound: count what this object expands to and bind it.
        size_t size = 1;
        // A child referred to twice counts twice. In a chain where each object refers twice to the
        // next, the sizes run 1, 3, 7, 15 from the end, so a few dozen objects could expand to
        // billions.
        for (const Value& v : values)
            if (v.IsObject()) size += expanded[v.Index()];
        if (size > maxObjects_)
            throw Error("shared objects expand to more than " + std::to_string(maxObjects_) + " objects", o.offset);
        expanded[frame.object] = size;
        // Copied out because pop_back destroys the element that `frame` refers to.
        uint32_t index = frame.object;
        stack.pop_back();
        state[index] = Visit::Done;
        // Strings and arrays leave their result empty; Convert reads them from the graph when a
        // referrer asks.
        if (o.kind == ObjectKind::Class) {
            const Entry& entry = entries_[byName_.at(graph.ClassOf(o).name)];
            BindContext context(*this, graph, results, index);
            results[index] = entry.bind(context);
        }
    }
    return results;
}

}  // namespace engine::nrbf
