/*
 * Checks Transform hierarchies: conversion between local and world values, the queue of changed
 * transforms, refused cycles, and lookup by path or sibling index. Each case builds a small tree
 * of GameObjects on the engine fixture.
 */
#include <gtest/gtest.h>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"

namespace {

using enginetest::EngineFixture;
using Transforms = EngineFixture;

// Compares each axis with a tolerance, as a rotation by 90 degrees leaves small rounding errors.
void ExpectNear(engine::Vec3 a, engine::Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST_F(Transforms, WorldValuesFollowTheParentAndSetParentKeepsWorldPositionWhenAsked) {
    auto& p = engine::GameObject::Create("P").transform();
    auto& c = engine::GameObject::Create("C").transform();
    p.SetPosition({10, 0, 0});
    p.SetLocalScale({-2, 2, 1});
    p.SetLocalEulerAngles({0, 0, 90});
    c.SetPosition({1, 1, 0});

    // Keeping the world position means computing a new local one: (1,1) less (10,0) is (-9,1),
    // turned back (1,9), unscaled (-0.5,4.5).
    c.SetParent(&p, true);
    ExpectNear(c.position(), {1, 1, 0});
    ExpectNear(p.TransformPoint(c.localPosition()), {1, 1, 0});

    c.SetParent(nullptr, true);
    // With false the numbers stay and their meaning changes: the former world position (1,1,0) is
    // now read as local.
    c.SetParent(&p, false);
    ExpectNear(c.localPosition(), {1, 1, 0});
    // (1,1) scaled by (-2,2) -> (-2,2), rotated 90 degrees -> (-2,-2), moved by 10.
    ExpectNear(c.position(), {8, -2, 0});
    ExpectNear(c.InverseTransformPoint(c.position()), {0, 0, 0});
    ExpectNear(c.lossyScale(), {-2, 2, 1});
}

TEST_F(Transforms, ChangesAreQueuedOnceForTheMovedTreeAndCyclesAreRefused) {
    auto& p = engine::GameObject::Create("P").transform();
    auto& c = engine::GameObject::Create("C").transform();
    c.SetParent(&p);
    std::vector<engine::Transform*> changed;
    // Throws away what creation and parenting queued, so the next drain holds only the moves.
    engine::Transform::DrainChanged(changed);
    changed.clear();
    p.SetPosition({1, 0, 0});
    p.SetPosition({2, 0, 0});
    engine::Transform::DrainChanged(changed);
    // One entry for p, though it moved twice, and one for its child.
    EXPECT_EQ(changed.size(), 2u);
    // c is already below p, so p has to stay a root.
    p.SetParent(&c);
    EXPECT_EQ(p.parent(), nullptr);
}

TEST_F(Transforms, FindByPathAndSiblingOrder) {
    auto& root = engine::GameObject::Create("Root").transform();
    auto& a = engine::GameObject::Create("A").transform();
    auto& b = engine::GameObject::Create("B").transform();
    auto& deep = engine::GameObject::Create("Deep").transform();
    a.SetParent(&root);
    b.SetParent(&root);
    deep.SetParent(&b);
    EXPECT_EQ(root.Find("B/Deep"), &deep);
    EXPECT_EQ(root.Find("Nope"), nullptr);
    // Moves b from index 1 to 0, which pushes a back to 1.
    b.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

}  // namespace
