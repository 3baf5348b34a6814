#pragma once
// Reads one message of the binary object-graph format into a neutral Graph. The input is outside
// data: every length is checked against the bytes left and the caps below, nesting is followed with
// an explicit stack, references are resolved in a second pass. Failures throw nrbf::Error with the
// byte offset.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/nrbf/Error.h"
#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

struct ReaderLimits {
    size_t maxRecords = size_t{1} << 22;       // records of all kinds; a null run counts its nulls
    size_t maxArrayLength = size_t{1} << 26;   // items of one array, all dimensions together
    size_t maxStringLength = size_t{1} << 24;  // bytes of one string (names included)
};

class Reader {
public:
    explicit Reader(ReaderLimits limits = {}) : limits_(limits) {}

    // A class that streams may write without member types (ClassWithMembers,
    // SystemClassWithMembers). Such records carry primitive members as bare bytes, so only the
    // reader can tell which members those are and how long they are; every other member is read as
    // a record. A stream with an undeclared class of that kind fails.
    void DeclareUntyped(std::string className, std::vector<std::pair<std::string, PrimitiveType>> primitives);
    // The primitive members of a declared class, or null when it is not declared.
    const std::unordered_map<std::string, PrimitiveType>* UntypedPrimitives(const std::string& className) const;

    // Reads the message that starts at `offset`. `end`, when given, receives the offset just past
    // its MessageEnd record (a save file holds several messages back to back).
    Graph Read(std::span<const uint8_t> bytes, size_t offset = 0, size_t* end = nullptr) const;

    const ReaderLimits& Limits() const { return limits_; }

private:
    ReaderLimits limits_;
    std::unordered_map<std::string, std::unordered_map<std::string, PrimitiveType>> untyped_;
};

}  // namespace engine::nrbf
