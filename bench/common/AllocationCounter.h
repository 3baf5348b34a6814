#pragma once
// Counts global allocations while gCounting is set: link AllocationCounter.cpp into a benchmark
// (it replaces the global operator new and delete) to report allocations per operation.

#include <atomic>

namespace benchalloc {

extern std::atomic<bool> gCounting;
extern std::atomic<long> gAllocations;

}  // namespace benchalloc
