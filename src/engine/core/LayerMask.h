#pragma once
#include <cstdint>

namespace engine {

// A set of the 32 layers, one bit each.
struct LayerMask {
    uint32_t value = 0;
    constexpr LayerMask() = default;
    constexpr LayerMask(uint32_t v) : value(v) {}
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    constexpr bool operator==(const LayerMask&) const = default;
    static constexpr LayerMask Everything() { return {0xFFFFFFFFu}; }
    static constexpr LayerMask Of(int layer) { return {1u << layer}; }
};

}  // namespace engine
