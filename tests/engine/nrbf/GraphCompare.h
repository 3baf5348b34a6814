#pragma once
// Structural equality of two graphs from their roots: class and library names, member names and
// types, values, array shapes, texts, and which objects are shared. Ids and offsets are ignored.

#include <string>

#include "engine/nrbf/Graph.h"

namespace nrbf_test {

// Empty when equal, else the first difference.
std::string CompareGraphs(const engine::nrbf::Graph& a, const engine::nrbf::Graph& b);

}  // namespace nrbf_test
