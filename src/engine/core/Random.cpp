#include "engine/core/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t EntropySeed() {
    std::uint32_t seed = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    try {
        std::random_device device;
        seed ^= device();
    } catch (...) {
        // No entropy source: the clock alone still differs between runs.
    }
    return seed;
}

}  // namespace

Random::Random() { InitState(EntropySeed()); }

Random::Random(std::uint32_t seed) { InitState(seed); }

Random& Random::Default() {
    static Random instance;
    return instance;
}

void Random::InitState(std::uint32_t seed) {
    // Spread the seed over all 128 bits so that nearby seeds give unrelated sequences.
    std::uint64_t x = seed;
    std::uint64_t a = SplitMix64(x), b = SplitMix64(x);
    SetState(State{{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                    static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}});
}

void Random::SetState(const State& state) {
    state_ = state;
    // The all-zero state is the generator's one fixed point: it would yield zeros forever.
    if (state_ == State{}) state_.words[0] = 1;
}

std::uint32_t Random::NextUInt() {
    auto& s = state_.words;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

float Random::Value() {
    // 24 bits on a grid that holds both 0 and 1 exactly.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

int Random::Range(int lo, int hi) {
    if (hi <= lo) return lo;
    const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
    // Multiply-and-reject (Lemire): no modulo bias, and rarely a second draw.
    std::uint64_t m = std::uint64_t{NextUInt()} * span;
    if (static_cast<std::uint32_t>(m) < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (static_cast<std::uint32_t>(m) < threshold) m = std::uint64_t{NextUInt()} * span;
    }
    return static_cast<int>(static_cast<std::int64_t>(lo) + static_cast<std::int64_t>(m >> 32));
}

float Random::Range(float lo, float hi) {
    const float t = Value();
    if (t >= 1.0f) return hi;
    // Rounding of lo + (hi - lo) * t can step just past an end.
    return std::clamp(lo + (hi - lo) * t, std::min(lo, hi), std::max(lo, hi));
}

Vec2 Random::InsideUnitCircle() {
    // The square root makes the density uniform over the area, not over the radius.
    const float r = std::sqrt(Value());
    const float angle = Value() * 2.0f * kPi;
    return {r * std::cos(angle), r * std::sin(angle)};
}

Vec2 Random::OnUnitCircle() {
    const float angle = Value() * 2.0f * kPi;
    return {std::cos(angle), std::sin(angle)};
}

}  // namespace engine
