/*
 * Writes a Graph as a stream of NRBF records. Run takes objects from a queue, and for each one
 * writes its record and then steps through its values until the stack is empty. Strings are
 * written where they are first met and inline value objects wherever they occur; other objects
 * become a MemberReference and join the queue the first time. Objects, libraries and inline values
 * draw ids from one counter, so the order of the calls decides the numbers in the output. Checks
 * are mixed with writing, so a failure can come after earlier records have gone out.
 */
#include "engine/nrbf/Encoder.h"

#include "engine/nrbf/Error.h"

namespace engine::nrbf {

// The tables are sized once from the graph and indexed by its object, class and library indices,
// so the graph must stay alive and must not grow while the encoder is in use.
Encoder::Encoder(const Graph& graph, std::vector<uint8_t>& out)
    : graph_(graph),
      out_(out),
      ids_(graph.Objects().size(), 0),
      classIds_(graph.Classes().size(), 0),
      libraryIds_(graph.Libraries().size(), 0),
      open_(graph.Objects().size(), 0) {}

void Encoder::Run() {
    if (!graph_.HasRoot()) Fail("the graph has no root");
    out_.Record(RecordType::SerializedStreamHeader);
    out_.I32(1);   // root id
    out_.I32(-1);  // header id
    // Version 1.0, major then minor, the only one that Decoder::ReadHeader accepts.
    out_.I32(1);
    out_.I32(0);
    uint32_t root = graph_.Root();
    // Takes the first number of the counter, which makes the root id 1 as the header above already
    // says. Nothing may draw a number before this.
    Lookup(root);
    queue_.push_back(root);
    // Walks by index because Step appends to the queue during the loop. Each object's values are
    // finished before the next queued record starts.
    for (size_t head = 0; head < queue_.size(); ++head) {
        uint32_t object = queue_[head];
        WriteObject(object, ids_[object]);
        while (!stack_.empty()) Step();
    }
    out_.Record(RecordType::MessageEnd);
}

// ---- records ----------------------------------------------------------------------------------

void Encoder::WriteObject(uint32_t object, int32_t id) {
    const Object& o = graph_.At(object);
    switch (o.kind) {
        case ObjectKind::String:
            out_.Record(RecordType::BinaryObjectString);
            out_.I32(id);
            out_.String(o.text);
            return;
        case ObjectKind::Class: WriteClass(object, id); return;
        case ObjectKind::Array: WriteArray(object, id); return;
    }
}

// Writes a library once, at its first use. It must run before the record that mentions the
// library, because WriteTypeInfo and WriteClass only look up the id and a BinaryLibrary record
// cannot stand inside another record.
void Encoder::WriteLibrary(uint32_t library) {
    if (library == MemberType::kNoLibrary) return;
    if (library >= libraryIds_.size()) Fail("a class names library #" + std::to_string(library) + ", which the graph lacks");
    if (libraryIds_[library] != 0) return;
    int32_t id = nextId_++;
    libraryIds_[library] = id;
    out_.Record(RecordType::BinaryLibrary);
    out_.I32(id);
    out_.String(graph_.Libraries()[library].name);
}

// The counterpart of Decoder::ReadTypeInfo; types without extra details write nothing.
void Encoder::WriteTypeInfo(const MemberType& type) {
    switch (type.type) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: out_.U8(static_cast<uint8_t>(type.primitive)); break;
        case BinaryType::SystemClass: out_.String(type.className); break;
        case BinaryType::Class:
            out_.String(type.className);
            out_.I32(libraryIds_[type.library]);
            break;
        default: break;
    }
}

// The first object of a class carries the full layout, and later ones only point to that object's
// id. The counts are checked first, since the stream gives one count for names, types and values
// together.
void Encoder::WriteClass(uint32_t object, int32_t id) {
    const Object& o = graph_.At(object);
    if (o.classIndex >= graph_.Classes().size()) Fail(Describe(object) + " has no class");
    const ClassInfo& info = graph_.ClassOf(o);
    size_t count = info.memberNames.size();
    if (info.memberTypes.size() != count) Fail("class " + info.name + " has member names and types that differ in number");
    if (o.values.size() != count)
        Fail(Describe(object) + " holds " + std::to_string(o.values.size()) + " values for " + std::to_string(count) + " members");
    int32_t& classId = classIds_[o.classIndex];
    // Tests against zero, not for a positive number: when the first object of the class is an
    // inline value, the id kept here is negative.
    if (classId != 0) {
        out_.Record(RecordType::ClassWithId);
        out_.I32(id);
        out_.I32(classId);
    } else {
        // The object already has its id, so these libraries take later numbers: a root with id 1
        // whose class needs one library gives that library id 2.
        WriteLibrary(info.library);
        for (const auto& type : info.memberTypes) {
            if (type.type == BinaryType::Class) WriteLibrary(type.library);
        }
        out_.Record(info.IsSystem() ? RecordType::SystemClassWithMembersAndTypes : RecordType::ClassWithMembersAndTypes);
        out_.I32(id);
        out_.String(info.name);
        out_.I32(static_cast<int32_t>(count));
        for (const auto& name : info.memberNames) out_.String(name);
        // All type codes go out before any details, since the decoder reads them as one block.
        for (const auto& type : info.memberTypes) out_.U8(static_cast<uint8_t>(type.type));
        for (const auto& type : info.memberTypes) WriteTypeInfo(type);
        if (!info.IsSystem()) out_.I32(libraryIds_[info.library]);
        classId = id;
    }
    if (count > 0) {
        // Marks the object as being written until its frame is popped, so that Step can detect a
        // value object nested in itself.
        open_[object] = 1;
        stack_.push_back({object, 0, count});
    }
}

// The product of the lengths. One zero length makes it zero, and such an array must hold no items.
size_t Encoder::ItemsOf(const Object& array) const {
    size_t total = 1;
    for (int32_t length : graph_.ArrayOf(array).lengths) {
        if (length < 0) Fail("array with a negative length");
        total *= static_cast<size_t>(length);
        if (total > (size_t{1} << 40)) Fail("array too large");
    }
    return total;
}

void Encoder::WriteArray(uint32_t object, int32_t id) {
    const Object& o = graph_.At(object);
    const ArrayInfo& info = graph_.ArrayOf(o);
    if (info.lengths.empty()) Fail(Describe(object) + " has no dimension");
    size_t total = ItemsOf(o);
    bool raw = Graph::HoldsRaw(info);
    size_t held = raw ? o.raw.size() / FixedSize(info.element.primitive) : o.values.size();
    // The remainder matters because the division rounds down: 10 raw bytes of 4-byte items would
    // pass as 2 items, with 2 bytes left over.
    if (held != total || (raw && o.raw.size() % FixedSize(info.element.primitive) != 0))
        Fail(Describe(object) + " holds " + std::to_string(held) + " items for " + std::to_string(total));

    // The short array records store just one length, so they serve only plain one-dimensional
    // arrays of primitives, objects or strings. Everything else needs a BinaryArray record.
    bool single = info.kind == ArrayKind::Single && info.lengths.size() == 1;
    BinaryType element = info.element.type;
    if (single && element == BinaryType::Primitive) {
        out_.Record(RecordType::ArraySinglePrimitive);
        out_.I32(id);
        out_.I32(info.lengths[0]);
        out_.U8(static_cast<uint8_t>(info.element.primitive));
    } else if (single && (element == BinaryType::Object || element == BinaryType::String)) {
        out_.Record(element == BinaryType::Object ? RecordType::ArraySingleObject : RecordType::ArraySingleString);
        out_.I32(id);
        out_.I32(info.lengths[0]);
    } else {
        if (element == BinaryType::Class) WriteLibrary(info.element.library);
        bool offsets = info.kind == ArrayKind::SingleOffset || info.kind == ArrayKind::JaggedOffset ||
                       info.kind == ArrayKind::RectangularOffset;
        if (offsets && info.lowerBounds.size() != info.lengths.size()) Fail(Describe(object) + " lacks its lower bounds");
        out_.Record(RecordType::BinaryArray);
        out_.I32(id);
        out_.U8(static_cast<uint8_t>(info.kind));
        out_.I32(static_cast<int32_t>(info.lengths.size()));
        for (int32_t length : info.lengths) out_.I32(length);
        if (offsets)
            for (int32_t bound : info.lowerBounds) out_.I32(bound);
        out_.U8(static_cast<uint8_t>(element));
        WriteTypeInfo(info.element);
    }
    if (raw) {
        out_.Bytes(o.raw.data(), o.raw.size());
    } else if (total > 0) {
        open_[object] = 1;
        stack_.push_back({object, 0, total});
    }
}

// ---- values -----------------------------------------------------------------------------------

void Encoder::Step() {
    Frame& frame = stack_.back();
    // A finished frame is removed on the step after its last value, which also lets an inline
    // value be written again elsewhere.
    if (frame.next == frame.count) {
        open_[frame.object] = 0;
        stack_.pop_back();
        return;
    }
    const Object& o = graph_.At(frame.object);
    bool inArray = o.kind == ObjectKind::Array;
    const MemberType& type = inArray ? graph_.ArrayOf(o).element : graph_.ClassOf(o).memberTypes[frame.next];
    const Value& value = o.values[frame.next];
    auto where = [&] {
        return inArray ? "item " + std::to_string(frame.next) + " of " + Describe(frame.object)
                       : "member " + graph_.ClassOf(o).memberNames[frame.next] + " of " + Describe(frame.object);
    };

    if (type.type == BinaryType::Primitive) {
        // The bare value goes out without a type code, so a mismatch would make a reader misjudge
        // its size or meaning; the types must be equal.
        if (!value.IsPrimitive() || value.Type() != type.primitive)
            Fail(where() + " is typed " + std::string(Name(type.primitive)) + " but holds " + value.Describe());
        out_.Primitive(value);
        ++frame.next;
        return;
    }
    if (value.IsNull()) {
        if (inArray) {
            // WriteNulls advances frame.next itself, as one record may cover several items.
            WriteNulls(frame);
        } else {
            out_.Record(RecordType::ObjectNull);
            ++frame.next;
        }
        return;
    }
    if (value.IsPrimitive()) {
        // A boxed primitive: in members of object or class type (a nullable value is a class).
        if (type.type != BinaryType::Object && type.type != BinaryType::SystemClass && type.type != BinaryType::Class)
            Fail(where() + " is typed " + std::string(Name(type.type)) + " but holds " + value.Describe());
        out_.Record(RecordType::MemberPrimitiveTyped);
        out_.U8(static_cast<uint8_t>(value.Type()));
        out_.Primitive(value);
        ++frame.next;
        return;
    }

    uint32_t target = value.Index();
    if (target >= graph_.Objects().size()) Fail(where() + " refers to an object the graph lacks");
    const Object& t = graph_.At(target);
    if (type.type == BinaryType::String && t.kind != ObjectKind::String)
        Fail(where() + " is typed String but holds " + Describe(target));
    ++frame.next;  // before a nested record pushes its own frame (which may move `frame`)
    if (t.kind == ObjectKind::Class && t.inlineValue) {
        // Inline values are written out in full at each use, so a cycle among them would never
        // end.
        if (open_[target]) Fail(Describe(target) + " is written in place inside itself");
        // The negative id still uses up a number: with nextId_ at 7 the object gets -7 and the
        // next id is 8. It is not stored in ids_, so no reference leads to it.
        WriteObject(target, -(nextId_++));
        return;
    }
    bool isNew = false;
    int32_t id = Lookup(target, &isNew);
    // A new string stands in the slot itself, and later uses refer to its id. Other new objects
    // are queued, so their reference precedes their record.
    if (t.kind == ObjectKind::String && isNew) {
        WriteObject(target, id);
        return;
    }
    if (isNew) queue_.push_back(target);
    out_.Record(RecordType::MemberReference);
    out_.I32(id);
}

// With nextId_ at 5, looking up new A gives 5; B, which already has id 2, returns 2 but uses up 6;
// A again returns 5 and uses up 7. Another look-up of A directly after that uses nothing.
int32_t Encoder::Lookup(uint32_t object, bool* isNew) {
    // Every look-up of an object takes the next number, whether the object is new or not, except a
    // look-up of the same object as the one before: the standard writer numbers this way.
    if (object == lastLookup_) {
        if (isNew) *isNew = false;
        return ids_[object];
    }
    int32_t number = nextId_++;
    lastLookup_ = object;
    bool fresh = ids_[object] == 0;
    if (fresh) ids_[object] = number;
    if (isNew) *isNew = fresh;
    return ids_[object];
}

void Encoder::WriteNulls(Frame& frame) {
    const Object& o = graph_.At(frame.object);
    size_t n = 1;
    // Only one-dimensional arrays have their null runs packed; the others write each null alone.
    if (graph_.ArrayOf(o).kind == ArrayKind::Single)
        while (frame.next + n < frame.count && o.values[frame.next + n].IsNull()) ++n;
    // The shortest record for the run: one null has no count, 2 to 255 take a one-byte count, and
    // from 256 on the count takes four bytes.
    if (n == 1) {
        out_.Record(RecordType::ObjectNull);
    } else if (n < 256) {
        out_.Record(RecordType::ObjectNullMultiple256);
        out_.U8(static_cast<uint8_t>(n));
    } else {
        out_.Record(RecordType::ObjectNullMultiple);
        out_.I32(static_cast<int32_t>(n));
    }
    // Skips the whole run; if it reached the end of the array, the next Step closes the frame.
    frame.next += n;
}

// ---- messages ---------------------------------------------------------------------------------

void Encoder::Fail(std::string message) const { throw Error(std::move(message), out_.Size()); }

// Uses graph indices, marked with #, because an object may not have a stream id yet. The class
// index is checked since WriteClass calls this to report a bad one.
std::string Encoder::Describe(uint32_t object) const {
    const Object& o = graph_.At(object);
    switch (o.kind) {
        case ObjectKind::Class:
            if (o.classIndex >= graph_.Classes().size()) return "object #" + std::to_string(object);
            return "object #" + std::to_string(object) + " (" + graph_.ClassOf(o).name + ")";
        case ObjectKind::Array: return "array #" + std::to_string(object);
        case ObjectKind::String: return "string #" + std::to_string(object);
    }
    return "?";
}

}  // namespace engine::nrbf
