#pragma once
// Writes a Graph as one message in the record forms and order of the standard writer:
//  - the header (root id 1), then the root, then every object that a reference points to,
//    breadth first in the order the references were written, then MessageEnd;
//  - object ids from one count starting at 1 for the root: every reference to an object takes the
//    next number (a new object gets it as its id), except a reference to the same object as the
//    reference before; a value object in place takes the next number negated; a library takes the
//    next number when first needed and is written just before the first record that names it;
//  - the first object of a class as ClassWithMembersAndTypes (SystemClassWithMembersAndTypes
//    without a library), later ones as ClassWithId pointing at it;
//  - each object once, later occurrences as MemberReference; a string in place as
//    BinaryObjectString where first met; value objects (Object::inlineValue) in place with a
//    negative id;
//  - one-dimensional arrays of primitives, objects and strings as ArraySinglePrimitive,
//    ArraySingleObject and ArraySingleString, all other arrays as BinaryArray;
//  - in one-dimensional arrays, runs of null items as ObjectNull (one), ObjectNullMultiple256
//    (below 256) or ObjectNullMultiple; other arrays write each null as ObjectNull.
// A graph that contradicts its own member types throws nrbf::Error with the output offset.

#include <cstdint>
#include <vector>

#include "engine/nrbf/Error.h"
#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

class Writer {
public:
    std::vector<uint8_t> Write(const Graph& graph) const;
    // Appends the message to `out` (a save file is several messages back to back).
    void Append(const Graph& graph, std::vector<uint8_t>& out) const;
};

}  // namespace engine::nrbf
