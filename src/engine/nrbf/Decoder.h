#pragma once
// The work of one Reader::Read: a first pass over the records that builds the objects (nested
// records through an explicit stack of open objects), then a pass that resolves references by id.

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/nrbf/ByteReader.h"
#include "engine/nrbf/Graph.h"
#include "engine/nrbf/IdTable.h"
#include "engine/nrbf/Reader.h"

namespace engine::nrbf {

class Decoder {
public:
    Decoder(std::span<const uint8_t> bytes, size_t offset, const Reader& reader);

    Graph Run();
    size_t End() const { return end_; }

private:
    // An object whose member values or array items are still being read.
    struct Frame {
        uint32_t object;
        uint32_t count;  // values it takes
    };
    struct PendingReference {
        uint32_t object;
        uint32_t slot;
        int32_t id;
        size_t offset;
    };

    ByteReader in_;
    const Reader& reader_;
    const ReaderLimits& limits_;
    Graph graph_;
    size_t records_ = 0;
    size_t end_ = 0;
    int32_t rootId_ = 0;
    size_t rootIdOffset_ = 0;
    IdTable objectsById_;
    std::unordered_map<int32_t, uint32_t> librariesById_;
    std::vector<PendingReference> references_;
    std::vector<Frame> open_;

    // The first pass.
    void ReadHeader();
    RecordType ReadRecordType(size_t& at);
    void CountRecords(size_t n, size_t at);
    void ReadLibrary();
    // Reads an object record whose type byte was at `at`; pushes a frame when values follow.
    uint32_t ReadObject(RecordType type, size_t at, bool nested);
    uint32_t ReadClass(RecordType type, size_t at, bool nested);
    uint32_t ReadArray(RecordType type, size_t at, bool nested);
    MemberType ReadTypeInfo(BinaryType type);
    uint32_t LibraryIndex(int32_t id, size_t at) const;
    void Register(uint32_t object, int32_t id, size_t at, bool nested);
    void OpenValues(uint32_t object, size_t count);
    // Reads the next value of the innermost open object.
    void ReadSlot();
    void ReadRecordSlot(const Frame& frame, bool inArray);

    // The second pass.
    void Resolve();

    std::string Describe(uint32_t object) const;
};

}  // namespace engine::nrbf
