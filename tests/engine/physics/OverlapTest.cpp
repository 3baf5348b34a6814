// Overlap queries into the caller's buffer: the buffer size is the limit and the order is creation
// order (oldest first), whatever the positions.

#include <cmath>
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/EdgeCollider2D.h"

namespace physicstest {
namespace {

using engine::Collider2D;
using engine::LayerMask;
using engine::Physics2D;
using engine::QueryFilter;
using Names = std::vector<std::string>;

// Checks which colliders the overlap queries return, in what order, and how many. Each query
// writes collider pointers into a buffer and returns a count; NamesOf turns those pointers into
// object names so that a whole result can be compared at once. It dereferences every entry, so
// callers must pass only the filled part of a buffer. The tests cover ordering and limits first,
// then shapes and filters, then colliders that are switched off and on again.
Names NamesOf(std::span<Collider2D* const> found) {
    Names out;
    for (auto* c : found) out.push_back(c->gameObject().name());
    return out;
}

class OverlapTest : public PhysicsFixture {};

TEST_F(OverlapTest, TheBufferIsTheLimitAndTheOrderIsCreationOrder) {
    // 40 boxes on a ring, created in an order unrelated to where they stand.
    std::vector<engine::BoxCollider2D*> boxes;
    for (int i = 0; i < 40; ++i) {
        // 17 and 40 share no factor, so the 40 boxes take 40 different slots: box1 lands in slot
        // 17 (153 degrees) and box2 in slot 34 (306 degrees).
        float angle = static_cast<float>((i * 17) % 40) / 40 * 2 * engine::kPi;
        boxes.push_back(&Box("box" + std::to_string(i), {3 * std::cos(angle), 3 * std::sin(angle)}, {0.2f, 0.2f}));
    }
    Names first32, first24, all;
    for (int i = 0; i < 40; ++i) {
        if (i < 24) first24.push_back("box" + std::to_string(i));
        if (i < 32) first32.push_back("box" + std::to_string(i));
        all.push_back("box" + std::to_string(i));
    }
    Physics2D::ColliderBuffer buffer{};
    int n = Physics2D::OverlapCircle({0, 0}, 5, buffer);
    // Stops the test unless the buffer is full, because the next line dereferences all of its
    // entries.
    ASSERT_EQ(n, 32);
    EXPECT_EQ(NamesOf(buffer), first32);

    std::array<Collider2D*, 24> small{};
    ASSERT_EQ(Physics2D::OverlapCircle({0, 0}, 5, small), 24);
    EXPECT_EQ(NamesOf(small), first24);

    std::array<Collider2D*, 64> large{};
    n = Physics2D::OverlapBox({0, 0}, {10, 10}, 0, large);
    ASSERT_EQ(n, 40);
    // Only 40 of the 64 entries are filled; the rest started as null and must not reach NamesOf.
    EXPECT_EQ(NamesOf(std::span(large).first(40)), all);

    // Moving them about does not change the order.
    for (size_t i = 0; i < boxes.size(); ++i)
        boxes[i]->transform().SetPosition({static_cast<float>(39 - static_cast<int>(i)) * 0.1f - 2, 0, 0});
    // The boxes now stand in a row with box0 at x = 1.9 and box39 at x = -2, so an order by
    // position would start from the wrong end.
    ASSERT_EQ(Physics2D::OverlapBox({0, 0}, {10, 10}, 0, small), 24);
    EXPECT_EQ(NamesOf(small), first24);
    // The overload without a buffer returns a single collider, the oldest match.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {10, 10}, 0), boxes[0]);
}

TEST_F(OverlapTest, ShapesMasksTriggersAndIgnore) {
    auto& a = Box("A", {0, 0});
    Box("T", {3, 0}, {1, 1}, 0, true);
    Box("L", {6, 0}, {1, 1}, 20);
    auto& c = Object("C", {0, 5}).AddComponent<engine::CircleCollider2D>();
    c.SetRadius(0.5f);
    auto& e = Object("E", {0, 10}).AddComponent<engine::EdgeCollider2D>();
    e.SetPoints({{-1, 0}, {1, 0}});
    // B spans 0.1 to 1.1 on both axes and shares the corner from 0.1 to 0.5 with A. Being created
    // last, it comes last in each expected list that names it.
    auto& b = Box("B", {0.6f, 0.6f});

    const QueryFilter all;
    const QueryFilter solid{LayerMask::Everything(), false};
    // Triggers are left at their default, which includes them, so T still appears in the case that
    // uses this filter.
    const QueryFilter not20{LayerMask(~(1u << 20))};
    const QueryFilter notA{LayerMask::Everything(), true, &a.gameObject()};
    Physics2D::ColliderBuffer buf{};
    // Views just the first n entries, since buf is reused by all cases and may hold pointers from
    // an earlier query beyond that.
    auto run = [&](int n) { return NamesOf(std::span(buf).first(static_cast<size_t>(n))); };

    struct Case {
        const char* name;
        std::function<int()> query;
        Names expect;
    };
    // The circle at (1.5, -0.3) with radius 1.2 is 1.0 away from both A's right face at 0.5 and
    // T's left face at 2.5, so it reaches both. The long box has its top at y = 0.1, level with
    // B's lower edge, and B is expected: touching counts. The upright box spans y 4.5 to 10.5, but
    // turned flat only 7.4 to 7.6, between C and E.
    const Case cases[] = {
        {"point in A", [&] { return Physics2D::OverlapPoint({-0.2f, -0.2f}, buf, all); }, {"A"}},
        {"point in A and B", [&] { return Physics2D::OverlapPoint({0.3f, 0.3f}, buf, all); }, {"A", "B"}},
        {"point on an edge: edges have no inside", [&] { return Physics2D::OverlapPoint({0, 10}, buf, all); }, {}},
        {"circle reaching the trigger", [&] { return Physics2D::OverlapCircle({1.5f, -0.3f}, 1.2f, buf, all); }, {"A", "T", "B"}},
        {"circle without triggers", [&] { return Physics2D::OverlapCircle({1.5f, -0.3f}, 1.2f, buf, solid); }, {"A", "B"}},
        {"circle ignoring A's object", [&] { return Physics2D::OverlapCircle({1.5f, -0.3f}, 1.2f, buf, notA); }, {"T", "B"}},
        {"long box across the row", [&] { return Physics2D::OverlapBox({3, 0}, {7, 0.2f}, 0, buf, all); }, {"A", "T", "L", "B"}},
        {"the row without layer 20", [&] { return Physics2D::OverlapBox({3, 0}, {7, 0.2f}, 0, buf, not20); }, {"A", "T", "B"}},
        {"upright box through C and E", [&] { return Physics2D::OverlapBox({0, 7.5f}, {0.2f, 6}, 0, buf, all); }, {"C", "E"}},
        {"the same box turned flat", [&] { return Physics2D::OverlapBox({0, 7.5f}, {0.2f, 6}, 90, buf, all); }, {}},
        {"what overlaps B (not B itself)", [&] { return Physics2D::OverlapCollider(b, buf, all); }, {"A"}},
        {"zero radius finds nothing", [&] { return Physics2D::OverlapCircle({0, 0}, 0, buf, all); }, {}},
        {"NaN size finds nothing", [&] { return Physics2D::OverlapBox({0, 0}, {std::nanf(""), 1}, 0, buf, all); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // The query runs first as the argument and fills buf; run then reads the names by the
        // returned count.
        EXPECT_EQ(run(k.query()), k.expect);
    }
}

TEST_F(OverlapTest, DisabledAndInactiveCollidersAreNotFound) {
    auto& a = Box("A", {0, 0});
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, 0}), &a);
    a.SetEnabled(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, 0}), nullptr);
    // Disabling removes the shapes themselves rather than filtering the collider out of results.
    EXPECT_FALSE(a.HasShapes());
    a.SetEnabled(true);
    a.gameObject().SetActive(false);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, 0}), nullptr);
    a.gameObject().SetActive(true);
    EXPECT_EQ(Physics2D::OverlapPoint(Vec2{0, 0}), &a);
    EXPECT_FALSE(Physics2D::Raycast({0, -3}, {0, 1}, 10).collider == nullptr);
}

}  // namespace
}  // namespace physicstest
