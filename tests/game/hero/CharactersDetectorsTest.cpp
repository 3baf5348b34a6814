// The ground and collider detectors: what counts as ground, the jump lock-out, the 0.5 s hold of
// Grounded after leaving the ground, and the rate of the collider checks.

#include <span>

#include "engine/physics/Rigidbody2D.h"
#include "hero/characters/CollidersDetector.h"
#include "hero/characters/GroundedDetector.h"

#include "MotorFixture.h"

namespace herotest {
namespace {

using Game::Gameplay::Characters::CollidersDetector;
using Game::Gameplay::Characters::GroundedDetector;

// Most tests put a GroundedDetector at the origin above a floor, step in frames of 0.02 s and
// compare two answers: TouchingGround, the contact found by the latest test, and Grounded, which
// is held for a while after contact ends. MarkJumped overrides both for a short time. The last
// test covers CollidersDetector, which refreshes its count and buffer only at intervals, so its
// results can be older than the scene.
class CharactersDetectorsTest : public MotorFixture {
protected:
    // No fields are set here, so the tests run on the component's own defaults unless a case
    // overrides one.
    GroundedDetector& Detector(Vec2 position = {0, 0}) {
        return Object("feet", position, kPlayer).AddComponent<GroundedDetector>();
    }
    // A floor whose top is at y = 0, under a detector at the origin.
    engine::BoxCollider2D& Floor(int layer = kGround) { return Box("floor", {0, -0.5f}, {4, 1}, layer); }
};

TEST_F(CharactersDetectorsTest, OnlySolidForeignUnignoredCollidersAreGround) {
    struct Case {
        const char* name;
        void (*prepare)(GroundedDetector&, engine::BoxCollider2D& floor);
        bool touching;
    };
    const Case cases[] = {
        {"plain floor", [](GroundedDetector&, engine::BoxCollider2D&) {}, true},
        {"trigger", [](GroundedDetector&, engine::BoxCollider2D& f) { f.SetIsTrigger(true); }, false},
        {"ignored", [](GroundedDetector& d, engine::BoxCollider2D& f) { d.CollidersToIgnore.emplace_back(&f); },
         false},
        {"layer outside the mask",
         [](GroundedDetector& d, engine::BoxCollider2D&) { enginetest::SetFields(d, R"({"_groundLayerMask": [11]})"); },
         false},
        {"effector while the body stands still",
         [](GroundedDetector& d, engine::BoxCollider2D& f) {
             // This case and the next differ only in vertical speed: a floor used by an effector
             // counts at speed 0 but not while the body moves up. Gravity is switched off so that
             // the speed stays exactly as set.
             f.SetUsedByEffector(true);
             auto& rb = d.gameObject().AddComponent<engine::Rigidbody2D>();
             rb.SetGravityScale(0);
             enginetest::SetFields(d, R"({"_rigidbody": "#rb"})", {{"rb", &rb}});
         },
         true},
        {"effector while the body rises",
         [](GroundedDetector& d, engine::BoxCollider2D& f) {
             f.SetUsedByEffector(true);
             auto& rb = d.gameObject().AddComponent<engine::Rigidbody2D>();
             rb.SetGravityScale(0);
             // Even this tiny upward speed must rule the floor out, which places the limit right
             // at 0.
             rb.SetVelocity({0, 0.001f});
             enginetest::SetFields(d, R"({"_rigidbody": "#rb"})", {{"rb", &rb}});
         },
         false},
    };
    for (const auto& c : cases) {
        auto& floor = Floor();
        auto& detector = Detector();
        c.prepare(detector, floor);
        Step();
        EXPECT_EQ(detector.TouchingGround(), c.touching) << c.name;
        EXPECT_EQ(detector.Grounded(), c.touching) << c.name;
        // Both must go before the next case, or the old floor would still lie under the new
        // detector.
        Remove({&floor, &detector});
    }
}

TEST_F(CharactersDetectorsTest, OwnCollidersAreNeverGround) {
    auto& detector = Detector();
    auto& own = detector.gameObject().AddComponent<engine::BoxCollider2D>();
    // The box surrounds the detector's own position, so it is well within reach of the ground
    // test.
    own.SetSize({1, 1});
    Step();
    EXPECT_FALSE(detector.TouchingGround());
}

TEST_F(CharactersDetectorsTest, MarkJumpedLocksOutTheTestForAFifthOfASecond) {
    Floor();
    auto& detector = Detector();
    Step();
    ASSERT_TRUE(detector.Grounded());
    detector.MarkJumped();
    // Read without a step in between: the jump clears Grounded at once, not on the next frame.
    EXPECT_FALSE(detector.Grounded());
    Step(9);  // 0.18 s: still locked out although the floor is there
    EXPECT_FALSE(detector.Grounded());
    EXPECT_FALSE(detector.TouchingGround());
    // Now 11 frames or 0.22 s have passed, just over the lock-out of 0.2 s.
    Step(2);
    EXPECT_TRUE(detector.Grounded());
}

TEST_F(CharactersDetectorsTest, GroundedOutlastsLeavingTheGroundUntilTheNextRetest) {
    Floor();
    auto& detector = Detector();
    Step();  // the re-test: held for 0.5 s from here
    ASSERT_TRUE(detector.Grounded());
    // These 5 frames use up 0.1 s of the hold, which leaves 0.4 s or about 20 frames.
    Step(5);
    detector.transform().SetPosition({0, 3, 0});  // left 0.1 s after the re-test
    int groundedFrames = 0;
    // The limit of 100 frames makes a Grounded that never drops fail the test instead of hanging
    // it.
    while (detector.Grounded() && groundedFrames < 100) {
        Step();
        if (detector.Grounded()) ++groundedFrames;
    }
    EXPECT_FALSE(detector.TouchingGround());
    // 0.4 s more, give or take the frame on which the timer crosses 0.
    EXPECT_NEAR(groundedFrames * 0.02f, 0.4f, 0.021f);
}

TEST_F(CharactersDetectorsTest, TouchingGroundTimerCountsTimeOnTheGround) {
    Floor();
    auto& detector = Detector();
    Step(11);  // touching from the first frame: 10 frames counted after it
    EXPECT_NEAR(detector.TouchingGroundTimer(), 0.2f, 1e-4f);
    detector.transform().SetPosition({0, 3, 0});
    // The timer follows the real contact, so it returns to exactly 0 while the hold on Grounded
    // may still be running.
    Step(2);
    EXPECT_EQ(detector.TouchingGroundTimer(), 0);
}

TEST_F(CharactersDetectorsTest, CollidersUnderFeetUseTheSharedBuffer) {
    auto& detector = Detector();
    // Starting at -1 shows that the call writes a count of 0 even when it finds nothing.
    int count = -1;
    std::span<engine::Collider2D* const> buffer;
    EXPECT_FALSE(detector.GetCollidersUnderFeet(count, buffer));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(buffer.empty());

    auto& floor = Floor();
    // Unlike the ground test, this query also returns triggers, so a caller that wants solid
    // ground must filter them itself.
    auto& trigger = Box("trigger", {0, 0}, {1, 1}, kGround, true);
    Box("elsewhere", {5, 5});
    ASSERT_TRUE(detector.GetCollidersUnderFeet(count, buffer));
    ASSERT_EQ(count, 2);
    EXPECT_EQ(buffer[0], &floor);
    EXPECT_EQ(buffer[1], &trigger);
}

TEST_F(CharactersDetectorsTest, CollidersDetectorChecksAtItsRate) {
    // The point and the detector are far apart on purpose: the check is centred on _point, not on
    // the detector's own object.
    auto& point = Object("point", {0, 0});
    auto& detector = Object("detector", {9, 9}).AddComponent<CollidersDetector>();
    enginetest::SetFields(detector, R"({"_point": "#p", "_radius": 0.5, "_rate": 10, "_layerMask": [10]})",
                          {{"p", &point.transform()}});
    auto& box = Box("box", {0.2f, 0});
    // Overlaps the point as well, but its layer is not in the mask, so the count must stay at 1.
    Box("other layer", {0, 0}, {1, 1}, kEnemy);
    Step();
    ASSERT_EQ(detector.CollidersCount, 1);
    EXPECT_EQ(detector.CollidersBuffer[0], &box);

    // The count belongs to the last check and outlives the box. A rate of 10 means one check each
    // 0.1 s: after 4 frames it is still 1, after 6 frames (0.12 s) it has been refreshed to 0.
    engine::DestroyImmediate(&box.gameObject());
    Step(4);  // 0.08 s of the 0.1 s between checks
    EXPECT_EQ(detector.CollidersCount, 1);
    Step(2);
    EXPECT_EQ(detector.CollidersCount, 0);
}

}  // namespace
}  // namespace herotest
