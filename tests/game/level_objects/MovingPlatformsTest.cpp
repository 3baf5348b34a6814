// Platforms that move and carry: the raycast base with its riders, the A/B platform, the elevator,
// the point-following platform, the swinging decoration, the crumbling and the sinking platform.

#include <gtest/gtest.h>

#include <cmath>

#include "PlatformsFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/level_contracts/MovingPlatformBase.h"
#include "level_objects/common/PlayerTrigger.h"
#include "level_objects/platforms/Elevator.h"
#include "level_objects/platforms/MovingPlatform.h"
#include "level_objects/platforms/MovingPlatformAB.h"
#include "level_objects/platforms/PlatformDestroyableOnEnter.h"
#include "level_objects/platforms/SlowlyFallingPlatform.h"

namespace platformstest {
namespace {

using Game::Gameplay::Platforms::MovingPlatform;
using Game::Gameplay::Platforms::MovingPlatformAB;
using Game::Gameplay::Platforms::MovingPlatformBase;

// A platform that moves by a set amount every frame.
class SteadyPlatform : public MovingPlatformBase {
public:
    // Displacement per call in world units, not a speed: nothing here scales it by time, so after
    // n frames the platform has moved n times this value.
    Vec2 step;
    Vec2 GetMovement() override { return step; }
};
WOODHEW_TYPE(SteadyPlatform, "Tests.SteadyPlatform") {}

class MovingPlatformsTest : public PlatformsFixture {
protected:
    // A 4x1 platform with its top at y 0, carrying bodies on the Player layer.
    template <class T>
    T& Platform(Vec2 at = {0, -0.5f}, const std::string& extra = "", std::map<std::string, engine::Object*> refs = {}) {
        // The box is centred on the given point and one unit high, so the default y of -0.5 is
        // what puts the top on 0.
        auto& box = Box("platform", at, {4, 1}, kGround);
        auto& g = box.gameObject();
        // The object stays inactive until its fields are set, so the component first wakes with
        // its collider and mask already in place.
        g.SetActive(false);
        auto& p = g.AddComponent<T>();
        // The map was taken by value, so adding the collider here leaves the caller's map alone.
        // The key must match the "#box" used in the JSON below.
        refs["box"] = &box;
        // The extra text is pasted in just before the closing brace, so it has to start with a
        // comma when it is not empty, and any "#name" in it needs an entry in the map.
        enginetest::SetFields(p, R"({"_boxCollider2D": "#box", "_passengersMask": [8])" + extra + "}", refs);
        g.SetActive(true);
        return p;
    }
    // Half the height as y puts the feet on 0, flush with the top of a default platform. The
    // Player tag is added here; a plain Body does not get it from this helper.
    CharacterController2d& Rider(float x, Vec2 size = {1, 1}) {
        auto& rider = Body({x, size.y / 2}, "", size);
        rider.gameObject().SetTag("Player");
        return rider;
    }
};

TEST_F(MovingPlatformsTest, RidersMoveWithThePlatformAndKeepTheirGround) {
    struct Case {
        const char* name;
        Vec2 step;
    };
    // The sinking case is the hard one for keeping ground: a rider that is not taken down in the
    // same frame would hang 0.1 above the top and lose its Below flag.
    for (const Case& c : {Case{"rising", {0, 0.1f}}, Case{"sideways", {0.1f, 0}}, Case{"sinking", {0, -0.1f}},
                          Case{"diagonal", {0.05f, 0.08f}}}) {
        SCOPED_TRACE(c.name);
        auto& platform = Platform<SteadyPlatform>();
        platform.step = c.step;
        auto& rider = Rider(0.5f);
        // Checking after each frame, not just at the end, catches a rider that trails its platform
        // by one frame and catches up later.
        for (int frame = 1; frame <= 5; ++frame) {
            Step();
            EXPECT_NEAR(Position(rider).x, 0.5f + frame * c.step.x, 1e-4f);
            // Rider centre less half its height is its feet; platform centre plus half its height
            // is its top. Rising, frame 3: the platform is at -0.2 with its top at 0.3, and the
            // rider is at 0.8 with its feet at 0.3.
            EXPECT_NEAR(Position(rider).y - 0.5f, Position(platform).y + 0.5f, 1e-4f) << "on the platform's top";
            EXPECT_TRUE(rider.State.Below);
        }
        // Each case builds its pair in the same place, so the old pair has to go before the next
        // one is made.
        Remove({&platform, &rider});
    }
}

// The platform spans x -2 to 2. A rider 0.7 wide at -2.3 spans -2.65 to -1.95, so it overlaps the
// corner by only 0.05; the one at 2.3 mirrors it. Rays that start short of the corners would miss
// both.
TEST_F(MovingPlatformsTest, RidersOverBothTopCornersAreCarriedOnce) {
    auto& platform = Platform<SteadyPlatform>();
    platform.step = {0, 0.1f};
    // Each body stands over one corner of the platform only.
    auto& left = Rider(-2.3f, {0.7f, 1});
    auto& right = Rider(2.3f, {0.7f, 1});
    auto& wide = Body({0, 0.5f}, "", {1.5f, 1});  // over three rays: moved once
    Step(3);
    // Three frames of 0.1 give 0.3. A body moved once for every ray that hits it would go further:
    // the wide one, hit by three, would rise 0.9.
    EXPECT_NEAR(Position(left).y, 0.5f + 0.3f, 1e-4f);
    EXPECT_NEAR(Position(right).y, 0.5f + 0.3f, 1e-4f);
    EXPECT_NEAR(Position(wide).y, 0.5f + 0.3f, 1e-4f);
    // The list holds one entry per body, not per ray. The wide body counts too although only the
    // two riders were tagged by Rider.
    EXPECT_EQ(platform.Passengers().size(), 3u);
}

TEST_F(MovingPlatformsTest, ARiderDroppingThroughOneWayFloorsIsLeftBehind) {
    auto& platform = Platform<SteadyPlatform>();
    platform.step = {0.1f, 0};
    auto& rider = Rider(0);
    // This has to come before the first frame, or the rider would be carried once before being let
    // go. Carried for all three frames it would end at 0.3 instead of 0.
    rider.IgnoreOneWayCollision(1);
    Step(3);
    EXPECT_NEAR(Position(rider).x, 0, 1e-4f);
}

class ABPlatformTest : public MovingPlatformsTest {
protected:
    // Builds a platform whose keys live in a bag on a separate anchor, which it refers to as its
    // parent transform. Platform and anchor start at the same point, so an end's offset can be
    // read directly as the platform's x in these tests.
    MovingPlatformAB& AB(const std::map<std::string, std::string>& keys) {
        auto& anchor = Object("anchor", {0, -0.5f});
        auto& platform = Platform<MovingPlatformAB>({0, -0.5f}, R"(, "_prefabProperties": "#bag", "_parentTransform": "#anchor")",
                                                    {{"bag", bags_.emplace_back(&Bag(anchor, keys))}, {"anchor", &anchor.transform()}});
        return platform;
    }
    std::vector<PrefabProperties*> bags_;
};

TEST_F(ABPlatformTest, ItTravelsToTheMaxEndRestsAndComesBack) {
    auto& platform = AB({{"offset_max_x", "1"}, {"speed", "5"}, {"wait_duration", "0.1"}});
    auto& rider = Rider(0);
    // Ten frames cover the distance. The two spare ones still fall inside the rest of 0.1 s, which
    // is five frames, so the platform is found waiting.
    Step(12);  // 1 unit at 0.1 a frame: at the end
    EXPECT_NEAR(Position(platform).x, 1, 1e-4f);
    EXPECT_NEAR(Position(rider).x, 1, 1e-4f) << "carried";
    EXPECT_TRUE(platform.Waiting());
    // The rest uses up at most five of these eight frames, which leaves some for the way back.
    // Only the direction is checked, so the exact frame of departure is free.
    Step(8);  // the rest, then back towards the min end
    EXPECT_LT(Position(platform).x, 1);
}

TEST_F(ABPlatformTest, AFastPlatformStopsOnItsEndInsteadOfSwingingAboutIt) {
    // 20 units a second is 0.4 a frame: past the 0.1 arrival window. It once overshot for ever.
    auto& platform = AB({{"offset_max_x", "1.3"}, {"speed", "20"}, {"wait_duration", "5"}});
    Step(5);
    EXPECT_FLOAT_EQ(Position(platform).x, 1.3f);
    EXPECT_TRUE(platform.Waiting());
}

TEST_F(ABPlatformTest, EqualOffsetsWaitFlipAndWaitAgainWithoutMoving) {
    auto& platform = AB({{"offset_min_x", "0.5"}, {"offset_max_x", "0.5"}, {"speed", "2"}, {"wait_duration", "0.1"}});
    Step(20);  // 0.5 away at 0.04 a frame: reaches it
    // Counts the starts of waits, not the frames spent waiting. A wait already under way when the
    // loop begins counts as the first, because the previous state starts as false.
    int waits = 0;
    bool was = false;
    for (int i = 0; i < 40; ++i) {
        Step();
        EXPECT_NEAR(Position(platform).x, 0.5f, 1e-4f);
        if (platform.Waiting() && !was) ++waits;
        was = platform.Waiting();
    }
    // A rest is five frames, so 40 frames have room for more than four waits even with a few
    // frames lost at each flip. Two waits with no moving frame between them would be counted as
    // one.
    EXPECT_GE(waits, 4);
}

TEST_F(ABPlatformTest, APlatformThatMustBeActivatedWaitsUntilAPlayerStandsOnIt) {
    for (const char* from : {"0", "1"}) {
        SCOPED_TRACE(from);
        auto& platform = AB({{"start_from", from}, {"offset_min_x", "-2"}, {"offset_max_x", "3"}, {"must_be_activated", "true"},
                             {"activate_on_player_enter", "true"}, {"speed", "5"}});
        // At speed 5 an active platform would already have covered up to 0.5 in these frames, so
        // standing still shows that it is held.
        Step(5);
        // Starting from "0" puts the platform on its min end at -2. Starting from "1" leaves it at
        // the anchor's x of 0, not on the max end at 3.
        const float rest = std::string(from) == "0" ? -2 : 0;
        EXPECT_FLOAT_EQ(Position(platform).x, rest);
        EXPECT_FALSE(platform.Activated());
        // A player lands on it: the touch pass tells the platform.
        auto& rider = Rider(rest);
        Step(3);
        EXPECT_TRUE(platform.Activated());
        // Activation and movement are checked apart: the first three frames let the touch
        // register, these three give the platform time to leave. From either start it heads
        // towards greater x.
        Step(3);
        EXPECT_GT(Position(platform).x, rest);
        Remove({&platform, &rider});
    }
}

class ElevatorTest : public MovingPlatformsTest {
protected:
    // Builds the cabin with a fixed root at y -0.5, from which the stops are measured, and a cable
    // starting at y 1. The cabin's own position is a parameter so that a test can place it off its
    // stop. Each call overwrites the kept cable and parts, so the old ones must be destroyed
    // first.
    Game::Gameplay::Common::Elevator& Lift(Vec2 at, const std::map<std::string, std::string>& keys) {
        auto& root = Object("shaft", {0, -0.5f});
        auto& cable = Object("cable", {0, 0});
        auto& cableSprite = cable.AddComponent<engine::render::SpriteRenderer>();
        cable_ = &cableSprite;
        auto& lineStart = Object("lineStart", {0, 1});
        parts_ = {&root, &cable, &lineStart};
        return Platform<Game::Gameplay::Common::Elevator>(
            at, R"(, "_prefabProperties": "#bag", "_rootTransform": "#root", "_lineSpriteRenderer": "#cable", "_lineStartPosition": "#start")",
            {{"bag", &Bag(root, keys)}, {"root", &root.transform()}, {"cable", &cableSprite}, {"start", &lineStart.transform()}});
    }
    // Points to a component of one of the objects in the parts list, so it may be read only until
    // those are destroyed.
    engine::render::SpriteRenderer* cable_ = nullptr;
    std::vector<engine::GameObject*> parts_;
};

TEST_F(ElevatorTest, AfterAPlayerStepsInItGoesTowardsTheOtherStop) {
    using States = Game::Gameplay::Common::Elevator::States;
    struct Case {
        const char* up;
        Vec2 placed;
        float firstTarget;
    };
    // With the root at -0.5 and an offset of 5 the stops are -0.5 and 4.5. Both cases place the
    // cabin away from its starting stop, one by 0.2 and one by the full 5, so it has to be moved
    // there at the start.
    for (const Case& c : {Case{"false", {0, -0.3f}, 4.5f}, Case{"true", {0, -0.5f}, -0.5f}}) {
        SCOPED_TRACE(c.up);
        auto& lift = Lift(c.placed, {{"offset_y", "5"}, {"start_from_up", c.up}, {"line_additional_height", "1"}});
        Step(2);
        EXPECT_EQ(lift.State(), States::WaitingForPlayer);
        const float start = Position(lift).y;
        EXPECT_FLOAT_EQ(start, std::string(c.up) == "true" ? 4.5f : -0.5f) << "placed on its stop";
        // Calls the handler directly, without a trigger or a rider; the elevator must start
        // without needing the argument.
        lift.HandlePlayerEnter(nullptr);
        Step(70);  // 1.4 s: still waiting
        EXPECT_FLOAT_EQ(Position(lift).y, start);
        // The two runs of frames make 3 s in all. With a ride of 1 s, the departure has to come
        // after 1.4 s and by 2 s at the latest, so a change to the delay may need new frame counts
        // here.
        Step(80);  // 5 units at 5 a second, and a little
        EXPECT_NEAR(Position(lift).y, c.firstTarget, 1e-4f);
        EXPECT_EQ(lift.State(), States::Waiting);
        // The cable hangs from its start down to the cabin: offset 5 + 1 less the cabin's rise.
        auto* cable = cable_;
        // At the upper stop the cabin is 5 above its root, so the height is 1; at the lower stop
        // it is the full 6.
        const float h = 6 - std::fabs(-0.5f - Position(lift).y);
        EXPECT_NEAR(cable->size().y, h, 1e-4f);
        // The centre sits half a height above the cable's start at y 1, so that end stays put
        // while the size changes: height 1 gives 1.5, height 6 gives 4.
        EXPECT_NEAR(cable->transform().position().y, 1 + h / 2, 1e-4f);
        // Removing the lift alone would leave the root, cable and line start behind, and the next
        // Lift call would drop the only list of them.
        for (engine::GameObject* part : parts_) engine::DestroyImmediate(part);
        Remove({&lift});
    }
}

TEST_F(ElevatorTest, APlayerTriggerWiredToTheElevatorStartsIt) {
    auto& lift = Lift({0, -0.5f}, {{"offset_y", "3"}});
    // The trigger spans y 0 to 2 and x -1 to 1, so a rider at the origin is inside it from the
    // first frame.
    auto& trigger = Box("trigger", {0, 1}, {2, 2}, kGround, true);
    auto& pt = trigger.gameObject().AddComponent<Game::Gameplay::Common::PlayerTrigger>();
    // The handler is bound by its name as text, so renaming it means changing this string too. The
    // flag makes the call pass on the event's own argument instead of a stored one.
    pt.OnPlayerEnter.AddCall(lift, "HandlePlayerEnter").useEventArgument = true;
    auto& rider = Rider(0);
    Step(2);
    // Two frames are far too few for a ride of 3 units, so this Waiting is the pause before
    // departure. The same state also follows an arrival.
    EXPECT_EQ(lift.State(), Game::Gameplay::Common::Elevator::States::Waiting);
    (void)rider;
}

class PointsPlatformTest : public MovingPlatformsTest {
protected:
    // The points are the inside of a JSON array, so an empty string gives an empty list. The
    // default speed of 50 is one unit a frame, which ends each leg of length 1 exactly on a frame.
    // The mover starts at the origin.
    MovingPlatform& Points(const char* behaviour, const std::string& points, float speed = 50, bool collider = true) {
        auto& g = Object("mover", {0, 0});
        g.SetActive(false);
        if (collider) g.AddComponent<engine::BoxCollider2D>();
        auto& p = g.AddComponent<MovingPlatform>();
        enginetest::SetFields(p, std::string(R"({"_movingBehaviour": ")") + behaviour + R"(", "_speed": )" +
                                     std::to_string(speed) + R"(, "_points": [)" + points + "]}");
        g.SetActive(true);
        return p;
    }
    // The points the platform stands on, frame by frame, each visit once.
    static std::string Visits(MovingPlatform& p, int frames) {
        std::string out;
        // Holds the last point noted, so standing on a point for several frames adds one letter,
        // while coming back after another point adds it again.
        char last = 0;
        for (int i = 0; i < frames; ++i) {
            engine::Engine::Get().Step(1);
            const float x = p.transform().position().x;
            const float y = p.transform().position().y;
            // These positions have to match the point list below. A frame that ends between points
            // adds nothing, so the speed must make frames end on them.
            for (auto [name, at] : {std::pair{'A', Vec2{0, 0}}, std::pair{'B', Vec2{1, 0}}, std::pair{'C', Vec2{1, 1}}})
                if (std::fabs(x - at.x) < 1e-4f && std::fabs(y - at.y) < 1e-4f && last != name) out += last = name;
        }
        return out;
    }
    // Off one line, so no leg passes over another point.
    static constexpr const char* kABC = R"({"Position": [0, 0]}, {"Position": [1, 0]}, {"Position": [1, 1]})";
};

TEST_F(PointsPlatformTest, TheThreeBehavioursWalkTheirPoints) {
    struct Case {
        const char* behaviour;
        const char* visits;
    };
    // Loop turns round at C and walks back through B; the instant variant goes from C straight to
    // A, so B is missing on the way back.
    for (const Case& c : {Case{"Loop", "ABCBABCBA"}, Case{"LoopButBackInstantToStart", "ABCABCABC"}, Case{"FinishAtTheEnd", "ABC"}}) {
        SCOPED_TRACE(c.behaviour);
        auto& p = Points(c.behaviour, kABC);
        // Only the beginning is compared, because 60 frames give the looping kinds far more visits
        // than are listed. For the finishing kind the state check below rules out that it goes on.
        EXPECT_EQ(Visits(p, 60).substr(0, std::string(c.visits).size()), c.visits);
        if (std::string(c.behaviour) == "FinishAtTheEnd") {
            EXPECT_EQ(p.State(), MovingPlatform::States::Done);
        }
        Remove({&p});
    }
}

TEST_F(PointsPlatformTest, NoPointsNoColliderAndPointsThatCoincide) {
    {
        engine::LogCapture log;
        auto& p = Points("Loop", "");
        Step();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "There are no points, switching behaviour to Stay"));
        EXPECT_EQ(p.Behaviour(), MovingPlatform::MovingBehaviours::Stay);
        Remove({&p});
    }
    {
        // A fresh capture for each block, so a message from the platform before cannot satisfy
        // this check.
        engine::LogCapture log;
        auto& p = Points("Loop", kABC, 50, false);
        Step();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 "<color=blue>MovingPlatform</color>: You propably forgot to add a collider component."));
        Remove({&p});
    }
    // Legs of no length end at once; points that all coincide cannot hang a frame.
    auto& same = Points("Loop", R"({"Position": [1, 0]}, {"Position": [1, 0]})");
    Step(5);
    EXPECT_EQ(same.transform().position().x, 1);
    // The first leg has no length and must not use up the platform or divide by zero; the second
    // takes two frames at one unit each.
    auto& zero = Points("FinishAtTheEnd", R"({"Position": [0, 0]}, {"Position": [0, 0]}, {"Position": [2, 0]})");
    Step(5);
    EXPECT_EQ(zero.transform().position().x, 2);
    EXPECT_EQ(zero.State(), MovingPlatform::States::Done);
}

TEST_F(PointsPlatformTest, RidersAreAdoptedAndGoBackToTheirParentsWhenThePlatformGoes) {
    enum class Leave { Exit, Disable, Destroy };
    for (Leave how : {Leave::Exit, Leave::Disable, Leave::Destroy}) {
        SCOPED_TRACE(static_cast<int>(how));
        // At 0.5 a second the platform moves 0.01 a frame, so the rider stays in contact while the
        // adoption is checked. The first point holds it until a player touches it.
        auto& p = Points("Loop", R"({"Position": [0, -0.5], "waitForPlayer": true}, {"Position": [0.5, -0.5]})", 0.5f);
        // With the point at y -0.5, a height of 1 puts the top on 0, where the rider's feet are.
        p.gameObject().GetComponent<engine::BoxCollider2D>()->SetSize({4, 1});
        p.gameObject().AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& home = Object("home", {0, 0});
        auto& rider = Rider(0);
        // A parent of its own tells being handed back to the old parent from merely being
        // detached.
        rider.transform().SetParent(&home.transform());
        Step(3);
        EXPECT_EQ(rider.transform().parent(), &p.transform()) << "adopted on touch";
        EXPECT_EQ(p.State(), MovingPlatform::States::Moving) << "the player set it off";
        // The reference turns false once the object is destroyed, so the ASSERT below can stop the
        // test before the plain rider reference is used on a dead object.
        engine::Ref<engine::GameObject> riderRef(&rider.gameObject());
        // Exit needs a frame for the lost contact to be noticed, and Destroy needs one because it
        // takes effect at the end of the frame. Disable gets none: the rider must be released
        // within the call itself.
        switch (how) {
            case Leave::Exit: rider.transform().SetPosition({0, 3, 0}); Step(); break;
            case Leave::Disable: p.SetEnabled(false); break;
            case Leave::Destroy: engine::Destroy(&p.gameObject()); Step(); break;
        }
        ASSERT_TRUE(riderRef) << "the rider is never taken along";
        EXPECT_EQ(rider.transform().parent(), &home.transform());
        EXPECT_TRUE(rider.gameObject().activeInHierarchy());
        // The rider is a child of home again and goes with it. The platform has already gone in
        // the Destroy case, so it must not be destroyed twice.
        engine::DestroyImmediate(&home);
        if (how != Leave::Destroy) engine::DestroyImmediate(&p.gameObject());
    }
}

TEST_F(MovingPlatformsTest, ACrumblingPlatformFallsOnlyUnderALandingHero) {
    using Game::Gameplay::Platforms::PlatformDestroyableOnEnter;
    auto& root = Object("crumbling", {0, 0});
    root.SetActive(false);
    auto& trigger = root.AddComponent<engine::BoxCollider2D>();
    trigger.SetIsTrigger(true);
    trigger.SetSize({2, 0.6f});
    // The trigger covers y 0 to 0.6, directly above the solid box whose top is at 0, so a rider
    // standing there is inside it.
    trigger.SetOffset({0, 0.3f});
    auto& solid = Box("solid", {0, -0.25f}, {2, 0.5f}, kOneWay);
    solid.transform().SetParent(&root.transform());
    auto& look = Object("look", {0, 0});
    look.transform().SetParent(&root.transform());
    auto& bag = Bag(root, {{"destroy_duration", "1"}, {"respawn_time", "2"}});
    auto& crumbling = root.AddComponent<PlatformDestroyableOnEnter>();
    enginetest::SetFields(crumbling, R"({"_prefabProperties": "#bag", "_platform": "#look", "_collider": "#solid"})",
                          {{"bag", &bag}, {"look", &look}, {"solid", &solid}});
    root.SetActive(true);
    // A stand-in for the hero's controller is not needed to rise: without one nothing happens.
    auto& hero = Rider(0);
    // Being tagged as the player and standing in the trigger must not be enough to start the
    // crumbling.
    Step(5);
    EXPECT_EQ(crumbling.State(), PlatformDestroyableOnEnter::States::Idle) << "no falling hero";
    (void)hero;
}

TEST_F(MovingPlatformsTest, ASinkingPlatformDriftsBackWhenNobodyStandsOnIt) {
    auto& box = Box("sinking", {0, -0.5f}, {4, 1}, kGround);
    auto& body = box.gameObject().AddComponent<engine::Rigidbody2D>();
    body.SetGravityScale(0.2f);
    auto& sinking = box.gameObject().AddComponent<Game::Gameplay::Platforms::SlowlyFallingPlatform>();
    enginetest::SetFields(sinking, R"({"_rigidbody": "#body"})", {{"body", &body}});
    // One second in which gravity, even scaled down to 0.2, would pull a free body well outside
    // the tolerance.
    Step(50);
    EXPECT_NEAR(Position(box).y, -0.5f, 0.05f) << "held home";
    // Puts the platform 1.5 below its home. In the following two seconds it has to regain more
    // than a third of that, so the test does not fix its exact speed.
    box.transform().SetPosition({0, -2, 0});
    Step(100);
    EXPECT_GT(Position(box).y, -2 + 0.5f) << "drifting back";
    // No body ever touched it, so the way back cannot depend on somebody having stepped off.
    EXPECT_EQ(sinking.Enters(), 0);
}

}  // namespace
}  // namespace platformstest
