#pragma once
// A small, fast, seedable generator (xoshiro128**). Random::Default() is the process-wide one the
// game draws from; systems that must replay the same sequence keep an instance of their own.
// Not thread-safe: like the rest of the game it is used from the main thread.

#include <array>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    struct State {
        std::array<std::uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };

    // Seeded from the clock and the system's entropy source.
    Random();
    explicit Random(std::uint32_t seed);

    static Random& Default();

    // Seeding and the full state (a saved state continues the very same sequence).
    void InitState(std::uint32_t seed);
    State GetState() const { return state_; }
    void SetState(const State& state);

    // Draws.
    std::uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform integer in [lo, hi); lo when hi <= lo.
    int Range(int lo, int hi);
    // Uniform float between lo and hi, both included (either order).
    float Range(float lo, float hi);
    // Uniform point in the disc of radius 1, and on its edge.
    Vec2 InsideUnitCircle();
    Vec2 OnUnitCircle();

private:
    State state_;
};

}  // namespace engine
