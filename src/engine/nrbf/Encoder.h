#pragma once
// The work of one Writer::Append: the records of a graph in the standard writer's order. Value
// objects nested in place are followed with an explicit stack, so a deep graph read from a file
// can be written back without deep recursion.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/nrbf/ByteWriter.h"
#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

class Encoder {
public:
    Encoder(const Graph& graph, std::vector<uint8_t>& out);
    void Run();

private:
    struct Frame {
        uint32_t object;
        size_t next;
        size_t count;
    };

    const Graph& graph_;
    ByteWriter out_;
    int32_t nextId_ = 1;
    uint32_t lastLookup_ = 0xFFFFFFFFu;
    std::vector<int32_t> ids_;         // per object, 0 until it has one
    std::vector<int32_t> classIds_;    // per class, the id of its first object once written
    std::vector<int32_t> libraryIds_;  // per library, 0 until written
    std::vector<uint8_t> open_;        // per object: its values are being written (value cycles)
    std::vector<uint32_t> queue_;
    std::vector<Frame> stack_;

    void WriteObject(uint32_t object, int32_t id);
    void WriteClass(uint32_t object, int32_t id);
    void WriteArray(uint32_t object, int32_t id);
    void WriteTypeInfo(const MemberType& type);
    void WriteLibrary(uint32_t library);
    void Step();
    // The id of an object that a member refers to, handing out numbers as the standard writer does.
    int32_t Lookup(uint32_t object, bool* isNew = nullptr);
    void WriteNulls(Frame& frame);
    size_t ItemsOf(const Object& array) const;

    [[noreturn]] void Fail(std::string message) const;
    std::string Describe(uint32_t object) const;
};

}  // namespace engine::nrbf
