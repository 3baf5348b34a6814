/*
 * Checks the number generator behind Random: equal seeds and saved states repeat the same
 * sequence, ranges keep to their bounds, and draws spread evenly. The ends of a range are hard to
 * hit by luck, so StateYielding works backwards to a state whose next draw is a chosen 32-bit
 * number. The statistical tests use fixed seeds, so they give the same result on each run.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using engine::Random;

// Mixes the kinds of draw in one sequence, four floats a round, so a change in how much state one
// of them uses shifts what follows and shows up.
std::vector<float> Draws(Random& r, int n) {
    std::vector<float> out;
    for (int i = 0; i < n; ++i) {
        out.push_back(r.Value());
        out.push_back(static_cast<float>(r.Range(-50, 50)));
        out.push_back(r.Range(-2.0f, 3.0f));
        out.push_back(r.InsideUnitCircle().x);
    }
    return out;
}

// The state whose next draw is exactly `output`: xoshiro128** returns rotl(s1 * 5, 7) * 9.
Random::State StateYielding(std::uint32_t output) {
    auto inverse = [](std::uint32_t a) {
        std::uint32_t x = a;  // Newton's iteration for the inverse of an odd number mod 2^32
        // An odd number is its own inverse mod 8, so x starts with 3 right bits, and a pass
        // doubles them: 6, 12, 24, 48, past the 32 needed.
        for (int i = 0; i < 5; ++i) x *= 2 - a * x;
        return x;
    };
    // Undoes the output step from the outside in: the factor 9, the left rotation by 7, then the
    // factor 5. For 0xFFFFFFFF the first step gives 0xC71C71C7, and 9 times that is 0xFFFFFFFF
    // again mod 2^32.
    std::uint32_t rotated = output * inverse(9);
    std::uint32_t times5 = (rotated >> 7) | (rotated << 25);
    return Random::State{{0, times5 * inverse(5), 0, 0}};
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    Random a(42), b(42), c(43);
    auto first = Draws(a, 200);
    EXPECT_EQ(first, Draws(b, 200));
    EXPECT_NE(first, Draws(c, 200));

    a.InitState(42);
    EXPECT_EQ(Draws(a, 200), first);
}

TEST(RandomTest, SavedStateContinuesTheSameSequence) {
    Random r(7);
    Draws(r, 10);
    Random::State saved = r.GetState();
    auto expected = Draws(r, 100);

    Random other(99);
    other.SetState(saved);
    EXPECT_EQ(Draws(other, 100), expected);

    // The all-zero state would repeat zero forever; it is nudged off.
    other.SetState(Random::State{});
    std::uint32_t a = other.NextUInt(), b = other.NextUInt(), c = other.NextUInt();
    EXPECT_FALSE(a == 0 && b == 0 && c == 0);
}

TEST(RandomTest, IntegerRangeExcludesTheUpperEnd) {
    struct Case {
        int lo, hi;
    };
    // INT_MIN to INT_MAX spans 4294967295 values, a width that does not fit an int.
    const Case cases[] = {{0, 3}, {-5, 5}, {10, 11}, {INT_MIN, INT_MAX}, {INT_MIN, INT_MIN + 2}, {INT_MAX - 1, INT_MAX}};
    Random r(1);
    for (const auto& c : cases) {
        for (int i = 0; i < 2000; ++i) {
            int v = r.Range(c.lo, c.hi);
            ASSERT_GE(v, c.lo) << c.lo << ".." << c.hi;
            ASSERT_LT(v, c.hi) << c.lo << ".." << c.hi;
        }
    }
    // An empty or reversed range gives its lower end (a shuffle relies on Range(0, 0) == 0).
    EXPECT_EQ(r.Range(0, 0), 0);
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, -3), 5);

    // The largest draw maps to the last value, not past it.
    r.SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(r.Range(0, 3), 2);
}

TEST(RandomTest, IntegerRangeIsUniform) {
    Random r(2024);
    int counts[10] = {};
    const int n = 100000;
    for (int i = 0; i < n; ++i) ++counts[r.Range(0, 10)];
    // About 10000 hits are expected per value, with 1000 allowed either way.
    for (int k = 0; k < 10; ++k) EXPECT_NEAR(counts[k], n / 10, n / 100) << k;
}

TEST(RandomTest, FloatRangeIncludesBothEnds) {
    Random r(5);
    for (int i = 0; i < 10000; ++i) {
        float v = r.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        float x = r.Range(-70.0f, 70.0f);
        ASSERT_GE(x, -70.0f);
        ASSERT_LE(x, 70.0f);
        // Swapped ends still give values between them, unlike the integer version, which returns
        // its first argument.
        float reversed = r.Range(0.3f, 0.1f);
        ASSERT_GE(reversed, 0.1f);
        ASSERT_LE(reversed, 0.3f);
    }
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);

    r.SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(r.Value(), 1.0f);
    r.SetState(StateYielding(0xFFFFFFFFu));
    EXPECT_EQ(r.Range(0.1f, 0.3f), 0.3f);
    // Output 0 needs the all-zero state, which SetState alters; the draw after it must still come
    // out at the lower end.
    r.SetState(StateYielding(0));
    EXPECT_EQ(r.Value(), 0.0f);
    r.SetState(StateYielding(0));
    EXPECT_EQ(r.Range(0.1f, 0.3f), 0.1f);
}

TEST(RandomTest, CirclePointsAreUniformOverTheDiscAndOnTheEdge) {
    Random r(11);
    const int n = 40000;
    int inner = 0;
    double sumX = 0, sumY = 0;
    for (int i = 0; i < n; ++i) {
        engine::Vec2 p = r.InsideUnitCircle();
        ASSERT_LE(p.Length(), 1.0f + 1e-6f);
        if (p.Length() < 0.5f) ++inner;
        sumX += p.x;
        sumY += p.y;
        ASSERT_NEAR(r.OnUnitCircle().Length(), 1.0f, 1e-5f);
    }
    // A quarter of the area lies within half the radius.
    EXPECT_NEAR(static_cast<double>(inner) / n, 0.25, 0.015);
    EXPECT_NEAR(sumX / n, 0.0, 0.02);
    EXPECT_NEAR(sumY / n, 0.0, 0.02);
}

TEST(RandomTest, DefaultIsOneProcessWideInstance) {
    EXPECT_EQ(&Random::Default(), &Random::Default());
    // Unseeded instances start from entropy, not from one fixed seed.
    Random a, b;
    EXPECT_NE(a.GetState(), b.GetState());
}

}  // namespace
