/*
 * While gCounting is set, each call of the plain operator new adds one to gAllocations before
 * malloc is tried. Array new counts as well, because its default form forwards here; frees are not
 * counted.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace benchalloc {

std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};

}  // namespace benchalloc

// Counting replacements of the global allocation functions, on malloc and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (benchalloc::gCounting.load(std::memory_order_relaxed))
        benchalloc::gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would read as exhausted memory, so a zero-size request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
