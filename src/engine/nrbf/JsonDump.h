#pragma once
// A readable JSON view of a graph, for tools and logs (members keep their stream order):
//   class object  {"$id": N, "$class": "Full.Name", "$library": "name" or null, "members": {...}}
//   array         {"$id": N, "$array": "element type", "items": [...]}, plus "$lengths" when it has
//                 more than one dimension and "$lowerBounds" when it has them
//   string        its text, every time it is referred to
//   primitives    numbers (Single and Double in the shortest text that reads back exactly, NaN and
//                 infinities as "NaN", "Infinity", "-Infinity"), true/false, Char and Decimal as
//                 strings, TimeSpan and DateTime as {"$ticks": N} (DateTime adds "$kind": "Utc" or
//                 "Local" when it has one)
//   null          null
//   an object met again (depth first from the root)  {"$ref": N}

#include <string>

#include "engine/nrbf/Graph.h"

namespace engine::nrbf {

// Indented by two spaces a level (up to 64 levels, then flat), ending with a newline.
std::string ToJson(const Graph& graph);

}  // namespace engine::nrbf
