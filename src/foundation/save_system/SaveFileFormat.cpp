/*
 * Turns save records into binary object-graph streams and back. On writing, Append picks the
 * ToGraph overload for the record's type and lets the writer add the finished graph to the buffer.
 * On reading, ReadAll walks the buffer stream by stream: ReadNext parses one graph, binds its root
 * to a C++ record through the binder filled in the constructor, and tells where the next stream
 * starts. The class and member names must agree between ToGraph and the constructor, or written
 * files no longer load.
 */
#include "foundation/save_system/SaveFileFormat.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nrbf/Writer.h"

namespace Core::Persistent {

namespace nrbf = engine::nrbf;

namespace {

// These names are written into the file and compared when it is read, so changing one makes
// existing saves unreadable.
constexpr const char* kValues = "Core.Persistent.SaveDataGenericValues";
constexpr const char* kValue = "Core.Persistent.GenericSaveValueInt";
constexpr const char* kScores = "Core.Persistent.HighScoreEntriesContainer";
constexpr const char* kEntry = "Core.HighScoreEntry";

// A save file holds a handful of small records: caps far above that keep a hostile file cheap.
nrbf::ReaderLimits SaveLimits() {
    nrbf::ReaderLimits limits;
    limits.maxRecords = size_t{1} << 20;
    limits.maxArrayLength = size_t{1} << 20;
    limits.maxStringLength = size_t{1} << 16;
    return limits;
}

// Describes a one-dimensional array of class elements. The length is narrowed to int32_t, so it
// must not exceed 2,147,483,647.
nrbf::ArrayInfo ClassArray(const char* element, uint32_t library, size_t length) {
    nrbf::ArrayInfo array;
    array.element = nrbf::MemberType::Class(element, library);
    array.lengths = {static_cast<int32_t>(length)};
    return array;
}

// The root of a stream that is an array: no parser takes it, so it is named and passed over.
struct ArrayRoot {};

std::string ElementName(const nrbf::MemberType& type) {
    using nrbf::BinaryType;
    switch (type.type) {
        case BinaryType::Primitive: return "System." + std::string(nrbf::Name(type.primitive));
        case BinaryType::String: return "System.String";
        case BinaryType::Object: return "System.Object";
        case BinaryType::ObjectArray: return "System.Object[]";
        case BinaryType::StringArray: return "System.String[]";
        // When the elements are themselves Int32 arrays this gives "System.Int32[]", and
        // ArrayTypeName adds the outer brackets: "System.Int32[][]".
        case BinaryType::PrimitiveArray: return "System." + std::string(nrbf::Name(type.primitive)) + "[]";
        default: return type.className;
    }
}

// "System.Int32[]", "System.String[,]": the array's type as its writer names it.
std::string ArrayTypeName(const nrbf::ArrayInfo& array) {
    // Lengths of {2, 3} mean rank 2 and so one comma. An empty list counts as rank 1, because rank
    // - 1 is unsigned and would wrap around at 0.
    const size_t rank = array.lengths.empty() ? 1 : array.lengths.size();
    return ElementName(array.element) + "[" + std::string(rank - 1, ',') + "]";
}

}  // namespace

SaveFileFormat::SaveFileFormat() : reader_(SaveLimits()) {
    binder_.Register<SaveDataGenericValues>(kValues, [](const nrbf::BindContext& c) {
        return SaveDataGenericValues{c.Get<std::vector<GenericSaveValueInt>>("IntValues")};
    });
    binder_.Register<GenericSaveValueInt>(kValue, [](const nrbf::BindContext& c) {
        return GenericSaveValueInt{c.Get<std::optional<std::string>>("Name"), c.Get<int32_t>("Value")};
    });
    binder_.Register<HighScoreEntriesContainer>(kScores, [](const nrbf::BindContext& c) {
        return HighScoreEntriesContainer{c.Get<std::vector<HighScoreEntry>>("Entries")};
    });
    binder_.Register<HighScoreEntry>(kEntry, [](const nrbf::BindContext& c) {
        return HighScoreEntry{c.Get<int32_t>("LevelIndex"), c.Get<int32_t>("Score")};
    });
}

nrbf::Graph SaveFileFormat::ToGraph(const SaveDataGenericValues& values) {
    nrbf::Graph g;
    uint32_t lib = g.AddLibrary(kLibraryName);
    uint32_t root = g.AddClass({kValues, lib, {"IntValues"}, {nrbf::MemberType::Class(std::string(kValue) + "[]", lib)}});
    uint32_t pair = g.AddClass(
        {kValue, lib, {"Name", "Value"}, {nrbf::MemberType::String(), nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32)}});
    std::vector<nrbf::Value> items;
    items.reserve(values.IntValues.size());
    for (const auto& v : values.IntValues) {
        // A pair without a name gets a default Value instead of a string object; the constructor
        // binds Name as an optional to match.
        nrbf::Value name = v.Name ? nrbf::Value::Object(g.AddString(*v.Name)) : nrbf::Value();
        items.push_back(nrbf::Value::Object(g.AddClassObject(pair, {name, nrbf::Value::Int32(v.Value)})));
    }
    // The length is taken before items is moved into the graph on the next line.
    nrbf::ArrayInfo info = ClassArray(kValue, lib, items.size());
    uint32_t array = g.AddArray(std::move(info), std::move(items));
    g.SetRoot(g.AddClassObject(root, {nrbf::Value::Object(array)}));
    return g;
}

// The root's single member points to the array of entries, so the array has to be added before the
// root object that refers to it.
nrbf::Graph SaveFileFormat::ToGraph(const HighScoreEntriesContainer& scores) {
    nrbf::Graph g;
    uint32_t lib = g.AddLibrary(kLibraryName);
    uint32_t root = g.AddClass({kScores, lib, {"Entries"}, {nrbf::MemberType::Class(std::string(kEntry) + "[]", lib)}});
    auto int32 = nrbf::MemberType::Primitive(nrbf::PrimitiveType::Int32);
    uint32_t entry = g.AddClass({kEntry, lib, {"LevelIndex", "Score"}, {int32, int32}});
    std::vector<nrbf::Value> items;
    items.reserve(scores.Entries.size());
    // Entries are value records: written in place inside the array.
    for (const auto& e : scores.Entries)
        items.push_back(nrbf::Value::Object(
            g.AddClassObject(entry, {nrbf::Value::Int32(e.LevelIndex), nrbf::Value::Int32(e.Score)}, true)));
    nrbf::ArrayInfo info = ClassArray(kEntry, lib, items.size());
    uint32_t array = g.AddArray(std::move(info), std::move(items));
    g.SetRoot(g.AddClassObject(root, {nrbf::Value::Object(array)}));
    return g;
}

// The graph is complete before the writer touches out, so an unsupported type throws without
// adding a byte. Repeated calls on one buffer build a file of several streams.
void SaveFileFormat::Append(const std::any& record, std::vector<uint8_t>& out) const {
    nrbf::Graph graph;
    if (const auto* values = std::any_cast<SaveDataGenericValues>(&record)) graph = ToGraph(*values);
    else if (const auto* scores = std::any_cast<HighScoreEntriesContainer>(&record)) graph = ToGraph(*scores);
    else throw std::invalid_argument("the save file cannot hold a record of type " + ClassNameOf(record.type()));
    nrbf::Writer().Append(graph, out);
}

SaveFileFormat::Loaded SaveFileFormat::ReadNext(std::span<const uint8_t> bytes, size_t offset, size_t& end) const {
    if (offset >= bytes.size()) throw nrbf::Error("no stream: the file ends here", offset);
    nrbf::Graph graph = reader_.Read(bytes, offset, &end);
    const nrbf::Object& root = graph.At(graph.Root());
    // String and array roots are answered before ClassOf is asked, since they are not objects of a
    // named class.
    if (root.kind == nrbf::ObjectKind::String) return {binder_.Bind<std::string>(graph), "System.String"};
    if (root.kind == nrbf::ObjectKind::Array) return {ArrayRoot{}, ArrayTypeName(graph.ArrayOf(root))};
    const std::string& name = graph.ClassOf(root).name;
    Loaded loaded{{}, name};
    if (name == kValues) loaded.object = binder_.Bind<SaveDataGenericValues>(graph);
    else if (name == kValue) loaded.object = binder_.Bind<GenericSaveValueInt>(graph);
    else if (name == kScores) loaded.object = binder_.Bind<HighScoreEntriesContainer>(graph);
    else if (name == kEntry) loaded.object = binder_.Bind<HighScoreEntry>(graph);
    else (void)binder_.Bind<std::string>(graph);  // an unknown class: the binder names it and fails
    return loaded;
}

// The loop body runs before the first test, so empty input fails in ReadNext instead of passing as
// a file without records. Exceptions thrown by use leave unchanged, without the file name or
// offset added.
void SaveFileFormat::ReadAll(std::span<const uint8_t> bytes, const std::string& fileName,
                             const std::function<void(const Loaded&)>& use) const {
    size_t position = 0;
    do {
        // position is passed both as the offset and as the place to receive the end, so start
        // keeps the old value for the error message.
        size_t start = position;
        Loaded loaded;
        try {
            loaded = ReadNext(bytes, position, position);
        } catch (const std::exception& e) {
            throw std::runtime_error(engine::Format("{0}, stream at byte {1}: {2}", fileName, start, e.what()));
        }
        // Outside the wrapping: a parser's own message is about the record, not about the bytes.
        if (loaded.object.has_value()) use(loaded);
    } while (position < bytes.size());
}

// Types outside the save format fall back to the registry's display name, which Append uses in its
// error text.
std::string SaveFileFormat::ClassNameOf(std::type_index type) {
    if (type == typeid(SaveDataGenericValues)) return kValues;
    if (type == typeid(GenericSaveValueInt)) return kValue;
    if (type == typeid(HighScoreEntriesContainer)) return kScores;
    if (type == typeid(HighScoreEntry)) return kEntry;
    if (type == typeid(std::string)) return "System.String";
    return engine::TypeRegistry::DisplayName(type);
}

}  // namespace Core::Persistent
