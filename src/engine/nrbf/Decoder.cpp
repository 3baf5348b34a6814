/*
 * Turns a stream of NRBF records into a Graph of classes, objects, arrays and strings. Run drives
 * one shared byte reader: with no object open it takes a top-level record, otherwise it fills the
 * next slot of the innermost open object. An object enters the graph and gets its stream id before
 * its member values or separately read items, which arrive through a frame on open_. References
 * are only noted on the way, since their targets may come later, and are patched after MessageEnd.
 * Bad input is reported through in_.Fail with the offset where it was found.
 */
#include "engine/nrbf/Decoder.h"

#include <algorithm>
#include <string>
#include <unordered_set>

namespace engine::nrbf {
namespace {

// The rank comes straight from the stream and sizes the vectors of lengths and lower bounds, so it
// is bounded before either is allocated.
constexpr int32_t kMaxRank = 32;

// These kinds carry one lower bound per dimension between the lengths and the element type; for
// other kinds those bytes are absent, so a wrong answer here would shift everything read
// afterwards.
bool IsOffsetKind(ArrayKind kind) {
    return kind == ArrayKind::SingleOffset || kind == ArrayKind::JaggedOffset ||
           kind == ArrayKind::RectangularOffset;
}

}  // namespace

// An offset past the end is clamped, so the first read finds no bytes left instead of starting
// outside the span. The reader is kept by reference and must outlive the decoder.
Decoder::Decoder(std::span<const uint8_t> bytes, size_t offset, const Reader& reader)
    : in_(bytes, std::min(offset, bytes.size()), reader.Limits().maxStringLength),
      reader_(reader),
      limits_(reader.Limits()) {}

// Can run once per Decoder, because the graph is moved out at the end and the id tables keep their
// entries.
Graph Decoder::Run() {
    ReadHeader();
    for (;;) {
        // While a frame is open the next bytes belong to its object, so no top-level record may be
        // read. A MessageEnd met there goes to ReadRecordSlot, which rejects it as a record inside
        // an object.
        if (!open_.empty()) {
            ReadSlot();
            continue;
        }
        size_t at;
        RecordType type = ReadRecordType(at);
        switch (type) {
            case RecordType::BinaryLibrary: ReadLibrary(); break;
            case RecordType::MessageEnd:
                // The position just after the MessageEnd byte; End() means nothing before this
                // point.
                end_ = in_.Offset();
                Resolve();
                return std::move(graph_);
            case RecordType::ClassWithId:
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
            case RecordType::BinaryObjectString:
            case RecordType::BinaryArray:
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString: ReadObject(type, at, false); break;
            default:
                in_.Fail(std::string(Name(type)) + " record outside any object", at);
        }
    }
}

// ---- records ----------------------------------------------------------------------------------

void Decoder::ReadHeader() {
    // Level-like streams hold about one object per 20 bytes; guess low and bounded (a cache file is
    // mostly image bytes), the vector grows if needed.
    graph_.Reserve(std::min<size_t>(in_.Left() / 32 + 16, size_t{1} << 16));
    size_t at;
    RecordType type = ReadRecordType(at);
    // The header must be the first record, as the root id it holds is needed by Resolve.
    if (type != RecordType::SerializedStreamHeader)
        in_.Fail("not a serialized stream: starts with a " + std::string(Name(type)) + " record", at);
    // Kept for two messages: a missing root points here, and a bad version points 8 bytes further,
    // past the 4-byte root id and the 4-byte header id. With the header record at byte 0, these
    // are bytes 1 and 9.
    rootIdOffset_ = in_.Offset();
    rootId_ = in_.I32("the header");
    in_.I32("the header");  // header id: only remoting headers use it
    int32_t major = in_.I32("the header");
    int32_t minor = in_.I32("the header");
    if (major != 1 || minor != 0)
        in_.Fail("unsupported format version " + std::to_string(major) + "." + std::to_string(minor),
                 rootIdOffset_ + 8);
}

// Sets `at` to the offset of the type byte for later messages and charges one record to the
// budget. Codes 0 to 17 pass; 21 and 22 get a message of their own, and the rest are unknown.
RecordType Decoder::ReadRecordType(size_t& at) {
    at = in_.Offset();
    uint8_t code = in_.U8("a record type");
    CountRecords(1, at);
    if (code == 21 || code == 22)
        in_.Fail("remoting call records (" + std::string(Name(static_cast<RecordType>(code))) +
                     ") are not supported",
                 at);
    if (code > 17) in_.Fail("unknown record type " + std::to_string(code), at);
    return static_cast<RecordType>(code);
}

// Keeps the running total behind maxRecords. Null runs add their extra items here too, so a few
// bytes cannot claim a huge number of values for the price of one record.
void Decoder::CountRecords(size_t n, size_t at) {
    records_ += n;
    if (records_ > limits_.maxRecords)
        in_.Fail("more than " + std::to_string(limits_.maxRecords) + " records", at);
}

void Decoder::ReadLibrary() {
    size_t at = in_.Offset();
    int32_t id = in_.I32("a BinaryLibrary record");
    std::string name = in_.String("a library name");
    // A library id may be declared once. The map leads from the stream's id to the graph's own
    // library index, which is what classes and types store.
    if (librariesById_.count(id)) in_.Fail("duplicate library id " + std::to_string(id), at);
    librariesById_.emplace(id, graph_.AddLibrary(std::move(name), id));
}

// Libraries must be declared before use, so a miss is an error at once and is not deferred as
// object references are.
uint32_t Decoder::LibraryIndex(int32_t id, size_t at) const {
    auto it = librariesById_.find(id);
    if (it == librariesById_.end())
        in_.Fail("library id " + std::to_string(id) + " is not declared by an earlier BinaryLibrary record", at);
    return it->second;
}

// Binds a stream id to a graph index. Negative ids are accepted only on records nested in a slot,
// because MemberReference records are refused for ids of zero or less. `at` is the offset of the
// id, not of the record.
void Decoder::Register(uint32_t object, int32_t id, size_t at, bool nested) {
    if (id == 0) in_.Fail("object id 0", at);
    if (id < 0 && !nested) in_.Fail("negative object id " + std::to_string(id) + " on a record that only a reference can reach", at);
    uint32_t first;
    if (!objectsById_.Insert(id, object, &first))
        in_.Fail("duplicate object id " + std::to_string(id) + " (first at byte " + std::to_string(graph_.At(first).offset) + ")",
                 at);
    Object& o = graph_.MutableObject(object);
    o.id = id;
}

void Decoder::OpenValues(uint32_t object, size_t count) {
    // An object without values gets no frame; it is already complete.
    if (count == 0) return;
    // Every value takes at least one byte, except nulls in a run, which the record cap bounds.
    graph_.MutableObject(object).values.reserve(std::min(count, in_.Left()));
    // The new frame becomes the innermost one, so its values are read before the enclosing object
    // continues.
    open_.push_back({object, static_cast<uint32_t>(count)});
}

// Returns the graph index of the new object. A string is complete on return, while a class object
// or an array may still wait for its values.
uint32_t Decoder::ReadObject(RecordType type, size_t at, bool nested) {
    switch (type) {
        case RecordType::BinaryObjectString: {
            size_t idAt = in_.Offset();
            int32_t id = in_.I32("a BinaryObjectString record");
            uint32_t object = graph_.AddString(in_.String("a string"));
            // The record's offset is stored because a later duplicate of this id reports where the
            // first one was.
            graph_.MutableObject(object).offset = at;
            Register(object, id, idAt, nested);
            return object;
        }
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: return ReadArray(type, at, nested);
        default: return ReadClass(type, at, nested);
    }
}

// A ClassWithId record borrows the layout of an earlier object; the other types carry their own,
// which is added to the graph as a new class. Either way the object starts without values and
// OpenValues asks for one per member.
uint32_t Decoder::ReadClass(RecordType type, size_t at, bool nested) {
    const char* what = "a class record";
    size_t idAt = in_.Offset();
    int32_t id = in_.I32(what);
    uint32_t classIndex;
    if (type == RecordType::ClassWithId) {
        size_t metaAt = in_.Offset();
        int32_t metadataId = in_.I32(what);
        // The metadata id is the id of an earlier object, not of a class. That object must be a
        // class instance, and both then share one classIndex.
        uint32_t metadata = objectsById_.Find(metadataId);
        if (metadata == IdTable::kNone || graph_.At(metadata).kind != ObjectKind::Class)
            in_.Fail("ClassWithId refers to metadata id " + std::to_string(metadataId) +
                         ", which no earlier class record has",
                     metaAt);
        classIndex = graph_.At(metadata).classIndex;
    } else {
        ClassInfo info;
        info.name = in_.String("a class name");
        size_t countAt = in_.Offset();
        int32_t count = in_.Count("member count");
        // Each member name takes at least its length byte, so a count above the bytes left cannot
        // be met. Checking first keeps a false count from reserving a large vector.
        if (static_cast<size_t>(count) > in_.Left())
            in_.Fail("member count " + std::to_string(count) + " is more than the bytes left", countAt);
        info.memberNames.reserve(count);
        for (int32_t i = 0; i < count; ++i) info.memberNames.push_back(in_.String("a member name"));
        if (count > 1) {
            // The views point into info.memberNames, which must not change while this set is in
            // use.
            std::unordered_set<std::string_view> seen;
            for (auto& name : info.memberNames)
                if (!seen.insert(name).second)
                    in_.Fail("class " + info.name + " names the member " + name + " twice", countAt);
        }
        info.typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        if (info.typed) {
            // The type codes stand together as one block of count bytes, and the extra details
            // follow in the same order. Need comes first because the loop reads the block directly
            // through Here().
            in_.Need(count, "member types");
            info.memberTypes.resize(count);
            for (int32_t i = 0; i < count; ++i) {
                uint8_t code = in_.Here()[i];
                // The reader has not moved yet, so Offset() + i is the position of this very code.
                if (code > 7) in_.Fail("unknown member type " + std::to_string(code), in_.Offset() + i);
                info.memberTypes[i].type = static_cast<BinaryType>(code);
            }
            in_.Skip(count);
            // Second pass over the members: for the types Primitive, String, Class it reads a
            // primitive code, then nothing, then a class name and library id.
            for (auto& t : info.memberTypes) t = ReadTypeInfo(t.type);
        } else {
            // Primitive members are stored as bare bytes without a record type, so without types
            // in the stream the reader's declared layout must tell which members they are. Members
            // not listed there are read as records.
            const auto* primitives = reader_.UntypedPrimitives(info.name);
            if (!primitives)
                in_.Fail("class " + info.name + " is written without member types and its layout is not declared", at);
            info.memberTypes.assign(count, MemberType::Object());
            for (int32_t i = 0; i < count; ++i) {
                auto it = primitives->find(info.memberNames[i]);
                if (it != primitives->end()) info.memberTypes[i] = MemberType::Primitive(it->second);
            }
        }
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            size_t libAt = in_.Offset();
            // The class's own library id comes last in the record, after the member types.
            info.library = LibraryIndex(in_.I32(what), libAt);
        }
        classIndex = graph_.AddClass(std::move(info));
    }
    uint32_t object = graph_.AddClassObject(classIndex, {}, nested);
    graph_.MutableObject(object).offset = at;
    // The id is registered before any member is read, so a nested ClassWithId can already take its
    // layout from this enclosing object.
    Register(object, id, idAt, nested);
    OpenValues(object, graph_.Classes()[classIndex].memberNames.size());
    return object;
}

// Reads only what follows a type code: a primitive code, a class name, or a class name and library
// id. The remaining types have no extra bytes.
MemberType Decoder::ReadTypeInfo(BinaryType type) {
    MemberType t;
    t.type = type;
    switch (type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
            size_t at = in_.Offset();
            uint8_t code = in_.U8("a primitive type");
            if (!IsValuePrimitive(code)) in_.Fail("invalid primitive type " + std::to_string(code), at);
            t.primitive = static_cast<PrimitiveType>(code);
            break;
        }
        case BinaryType::SystemClass: t.className = in_.String("a class name"); break;
        case BinaryType::Class: {
            t.className = in_.String("a class name");
            size_t at = in_.Offset();
            t.library = LibraryIndex(in_.I32("a class type"), at);
            break;
        }
        default: break;
    }
    return t;
}

uint32_t Decoder::ReadArray(RecordType type, size_t at, bool nested) {
    const char* what = "an array record";
    size_t idAt = in_.Offset();
    int32_t id = in_.I32(what);
    ArrayInfo info;
    size_t lengthAt;
    size_t total = 1;
    if (type == RecordType::BinaryArray) {
        size_t kindAt = in_.Offset();
        uint8_t kind = in_.U8(what);
        if (kind > 5) in_.Fail("unknown array kind " + std::to_string(kind), kindAt);
        info.kind = static_cast<ArrayKind>(kind);
        size_t rankAt = in_.Offset();
        int32_t rank = in_.I32(what);
        if (rank < 1 || rank > kMaxRank) in_.Fail("array rank " + std::to_string(rank), rankAt);
        lengthAt = in_.Offset();
        info.lengths.resize(rank);
        for (auto& length : info.lengths) {
            length = in_.Count("array length");
            total *= static_cast<size_t>(length);  // each factor is below 2^31 and the product is capped
            // Stopping early leaves the rest of the record unread, which is why the steps below
            // test the total again before the common check fails. With a limit of 1000, lengths 40
            // and 30 stop at 1200.
            if (total > limits_.maxArrayLength) break;
        }
        if (total <= limits_.maxArrayLength && IsOffsetKind(info.kind)) {
            info.lowerBounds.resize(rank);
            for (auto& bound : info.lowerBounds) bound = in_.I32(what);
        }
        if (total <= limits_.maxArrayLength) {
            size_t typeAt = in_.Offset();
            uint8_t code = in_.U8(what);
            if (code > 7) in_.Fail("unknown element type " + std::to_string(code), typeAt);
            info.element = ReadTypeInfo(static_cast<BinaryType>(code));
        }
    } else {
        lengthAt = in_.Offset();
        info.lengths = {in_.Count("array length")};
        total = static_cast<size_t>(info.lengths[0]);
        // An overlong primitive array skips its element type and takes the other branch, but the
        // limit check below rejects it before that type is used.
        if (type == RecordType::ArraySinglePrimitive && total <= limits_.maxArrayLength) {
            info.element = ReadTypeInfo(BinaryType::Primitive);
        } else {
            info.element = type == RecordType::ArraySingleString ? MemberType::String() : MemberType::Object();
        }
    }
    if (total > limits_.maxArrayLength)
        in_.Fail("array of " + std::to_string(total) + " items exceeds the limit of " +
                     std::to_string(limits_.maxArrayLength),
                 lengthAt);

    // Both values must be taken before info is moved into the graph.
    bool raw = Graph::HoldsRaw(info);
    size_t itemSize = raw ? FixedSize(info.element.primitive) : 0;
    uint32_t object = graph_.AddArray(std::move(info));
    graph_.MutableObject(object).offset = at;
    Register(object, id, idAt, nested);
    // Raw arrays are copied as one block and need no frame. Others are filled slot by slot,
    // including primitive ones that are not held raw.
    if (raw) {
        in_.Need(total * itemSize, "the items of an array");
        Object& o = graph_.MutableObject(object);
        o.raw.assign(in_.Here(), in_.Here() + total * itemSize);
        in_.Skip(total * itemSize);
    } else {
        OpenValues(object, total);
    }
    return object;
}

// ---- values -----------------------------------------------------------------------------------

void Decoder::ReadSlot() {
    // A copy, because a nested record may push onto open_ and move its elements while the frame is
    // still in use.
    Frame frame = open_.back();
    Object& o = graph_.MutableObject(frame.object);
    // The number of values held is also the index of the next slot, so nulls and unresolved
    // references must each take a place. A full object is closed on the visit after its last
    // value.
    if (o.values.size() == frame.count) {
        open_.pop_back();
        return;
    }
    bool inArray = o.kind == ObjectKind::Array;
    const MemberType& type = inArray ? graph_.ArrayOf(o).element : graph_.ClassOf(o).memberTypes[o.values.size()];
    if (type.type == BinaryType::Primitive) {
        // A slot typed as primitive holds the bare value, with no record type byte in front.
        o.values.push_back(in_.Primitive(type.primitive));
        return;
    }
    ReadRecordSlot(frame, inArray);
}

void Decoder::ReadRecordSlot(const Frame& frame, bool inArray) {
    size_t at;
    RecordType type;
    while ((type = ReadRecordType(at)) == RecordType::BinaryLibrary) ReadLibrary();

    // Fetches the vector anew on each use, since reading a nested record adds objects to the graph
    // and a kept reference might no longer hold.
    auto values = [&]() -> std::vector<Value>& { return graph_.MutableObject(frame.object).values; };
    switch (type) {
        case RecordType::ObjectNull: values().emplace_back(); return;
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
            if (!inArray) in_.Fail("a run of nulls inside the members of " + Describe(frame.object), at);
            size_t n = type == RecordType::ObjectNullMultiple256 ? in_.U8("a null run")
                                                                 : static_cast<size_t>(in_.Count("null count"));
            // In an array of 10 with 4 items read, a run of 6 fits and a run of 7 is refused.
            size_t left = frame.count - values().size();
            if (n > left)
                in_.Fail("a run of " + std::to_string(n) + " nulls where " + Describe(frame.object) +
                             " has " + std::to_string(left) + " items left",
                         at);
            // ReadRecordType has already counted the run as one record, so only the other n - 1
            // items are added.
            if (n > 1) CountRecords(n - 1, at);
            values().resize(values().size() + n);
            return;
        }
        case RecordType::MemberReference: {
            int32_t id = in_.I32("a MemberReference record");
            if (id <= 0) in_.Fail("reference to the id " + std::to_string(id) + ", which no referable record can have", at);
            // The target may not have been read yet. The null pushed below holds the slot until
            // Resolve replaces it, and the offset is kept for its message.
            references_.push_back({frame.object, static_cast<uint32_t>(values().size()), id, at});
            values().emplace_back();
            return;
        }
        case RecordType::MemberPrimitiveTyped: {
            size_t typeAt = in_.Offset();
            uint8_t code = in_.U8("a MemberPrimitiveTyped record");
            if (!IsValuePrimitive(code)) in_.Fail("invalid primitive type " + std::to_string(code), typeAt);
            // The slot's type does not name the primitive here, so its code precedes the value.
            values().push_back(in_.Primitive(static_cast<PrimitiveType>(code)));
            return;
        }
        case RecordType::ClassWithId:
        case RecordType::SystemClassWithMembers:
        case RecordType::ClassWithMembers:
        case RecordType::SystemClassWithMembersAndTypes:
        case RecordType::ClassWithMembersAndTypes:
        case RecordType::BinaryObjectString:
        case RecordType::BinaryArray:
        case RecordType::ArraySinglePrimitive:
        case RecordType::ArraySingleObject:
        case RecordType::ArraySingleString: {
            // The slot is taken before the nested record opens a frame of its own.
            size_t slot = values().size();
            values().emplace_back();
            // This reads only the nested record's header and perhaps pushes a frame; Run then
            // fills that object before it returns to this one.
            uint32_t nested = ReadObject(type, at, true);
            graph_.MutableObject(frame.object).values[slot] = Value::Object(nested);
            return;
        }
        default:
            in_.Fail("a " + std::string(Name(type)) + " record inside " + Describe(frame.object), at);
    }
}

// ---- references -------------------------------------------------------------------------------

void Decoder::Resolve() {
    // All objects are registered by now, so forward, backward and cyclic references are handled
    // alike.
    for (const auto& ref : references_) {
        uint32_t target = objectsById_.Find(ref.id);
        if (target == IdTable::kNone)
            in_.Fail("reference to object " + std::to_string(ref.id) + ", which the stream does not hold", ref.offset);
        graph_.MutableObject(ref.object).values[ref.slot] = Value::Object(target);
    }
    // The root is looked up only here because the header names its id before any object exists.
    uint32_t root = objectsById_.Find(rootId_);
    if (root == IdTable::kNone) in_.Fail("the root object " + std::to_string(rootId_) + " is not in the stream", rootIdOffset_);
    graph_.SetRoot(root);
}

// Names an object by its stream id, so it is useful only after Register has set that id.
std::string Decoder::Describe(uint32_t object) const {
    const Object& o = graph_.At(object);
    switch (o.kind) {
        case ObjectKind::Class: return "object " + std::to_string(o.id) + " (" + graph_.ClassOf(o).name + ")";
        case ObjectKind::Array: return "array " + std::to_string(o.id);
        case ObjectKind::String: return "string " + std::to_string(o.id);
    }
    return "?";
}

}  // namespace engine::nrbf
