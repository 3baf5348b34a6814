#pragma once
// A decoded (or to-be-written) object graph in neutral records: libraries, class layouts, and
// objects (class objects, arrays, strings) linked by index. Nothing in it is a game object; the
// Binder turns it into the game's records, the Writer turns it into bytes.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/nrbf/Types.h"
#include "engine/nrbf/Value.h"

namespace engine::nrbf {

struct Library {
    std::string name;
    int32_t id = 0;  // as read; the writer numbers libraries itself
};

// The layout of a class: name, library and members in stream order.
struct ClassInfo {
    std::string name;
    uint32_t library = MemberType::kNoLibrary;  // kNoLibrary: a system class
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;        // one per member (records without types: Primitive
                                                // for the members declared to the Reader, else Object)
    bool typed = true;                          // false: read from a record without member types

    bool IsSystem() const { return library == MemberType::kNoLibrary; }
    // The member's position, or -1.
    int MemberIndex(std::string_view member) const;
};

struct ArrayInfo {
    ArrayKind kind = ArrayKind::Single;
    std::vector<int32_t> lengths;      // one per dimension
    std::vector<int32_t> lowerBounds;  // empty, or one per dimension for the Offset kinds
    MemberType element = MemberType::Object();
};

enum class ObjectKind : uint8_t { Class, Array, String };

struct Object {
    ObjectKind kind = ObjectKind::Class;
    // Written in place inside its referrer (a value type) rather than referred to by id.
    bool inlineValue = false;
    int32_t id = 0;
    size_t offset = 0;  // byte offset of its record in the stream it was read from
    uint32_t classIndex = 0;  // Class: index into Graph::Classes()
    uint32_t arrayIndex = 0;  // Array: its ArrayInfo, through Graph::ArrayOf
    std::string text;         // String
    // Class: member values in member order. Array: the items in row-major order, except for arrays
    // of fixed-size primitives, whose items are kept as their little-endian bytes in `raw`.
    std::vector<Value> values;
    std::vector<uint8_t> raw;
};

class Graph {
public:
    // Building (the Reader, and game code that writes a file).
    uint32_t AddLibrary(std::string name, int32_t id = 0);
    uint32_t AddClass(ClassInfo info);
    uint32_t AddClassObject(uint32_t classIndex, std::vector<Value> members = {}, bool inlineValue = false);
    uint32_t AddArray(ArrayInfo info, std::vector<Value> items = {});
    // A one-dimensional array of fixed-size primitives from their little-endian bytes.
    uint32_t AddPrimitiveArray(PrimitiveType element, std::vector<uint8_t> raw);
    uint32_t AddString(std::string text);
    void SetRoot(uint32_t object) { root_ = object; }
    // A reference from MutableObject stays valid only until the next Add.
    Object& MutableObject(uint32_t index) { return objects_[index]; }
    ClassInfo& MutableClass(uint32_t index) { return classes_[index]; }
    ArrayInfo& MutableArrayOf(uint32_t object) { return arrays_[objects_[object].arrayIndex]; }
    void Reserve(size_t objects) { objects_.reserve(objects); }

    // Queries.
    bool HasRoot() const { return root_ < objects_.size(); }
    uint32_t Root() const { return root_; }
    const std::vector<Object>& Objects() const { return objects_; }
    const Object& At(uint32_t index) const { return objects_[index]; }
    const std::vector<ClassInfo>& Classes() const { return classes_; }
    const ClassInfo& ClassOf(const Object& object) const { return classes_[object.classIndex]; }
    const ArrayInfo& ArrayOf(const Object& array) const { return arrays_[array.arrayIndex]; }
    const std::vector<Library>& Libraries() const { return libraries_; }

    // Arrays: the number of items, and item i whether kept as values or as raw bytes.
    size_t ItemCount(const Object& array) const;
    Value Item(const Object& array, size_t i) const;
    // Whether an array keeps its items as raw bytes (element type a fixed-size primitive).
    static bool HoldsRaw(const ArrayInfo& info);

private:
    std::vector<Library> libraries_;
    std::vector<ClassInfo> classes_;
    std::vector<ArrayInfo> arrays_;  // kept apart: most objects are no arrays
    std::vector<Object> objects_;
    uint32_t root_ = 0xFFFFFFFFu;
};

// Decodes one fixed-size primitive from its little-endian bytes (at least FixedSize(type) of them).
Value DecodeFixed(PrimitiveType type, const uint8_t* bytes);

}  // namespace engine::nrbf
