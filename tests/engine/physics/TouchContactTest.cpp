// Collision callbacks between a collider moved by its transform (the raycast motor's box), opted in
// with touchContacts, and the static or kinematic colliders it touches.

#include "PhysicsFixture.h"
#include "engine/core/Objects.h"

namespace physicstest {
namespace {

using engine::RigidbodyType2D;
using Events = std::vector<std::string>;

class TouchContactTest : public PhysicsFixture {
protected:
    // Ground: a 20x1 box with its top at y = 0. The hero: a 1x1 box standing on it, as the motor
    // leaves it (bottom exactly on the top).
    void SetUp() override {
        PhysicsFixture::SetUp();
        ground_ = &Box("ground", {0, -0.5f}, {20, 1});
        hero_ = &Box("hero", {0, 0.5f});
        hero_->SetTouchContacts(true);
        Listen(ground_->gameObject());
        heroLog_ = &Listen(hero_->gameObject());
    }
    void MoveHero(Vec2 p) { hero_->transform().SetPosition(Vec3(p)); }

    engine::BoxCollider2D* ground_ = nullptr;
    engine::BoxCollider2D* hero_ = nullptr;
    CallbackLog* heroLog_ = nullptr;
};

TEST_F(TouchContactTest, StandingOnStaticGroundEntersStaysAndExitsWhenLifted) {
    Step();
    EXPECT_EQ(Take("Collision"), (Events{"CollisionEnter ground hero", "CollisionEnter hero ground"}));
    ASSERT_EQ(heroLog_->collisions.size(), 1u);
    const engine::Collision2D& c = heroLog_->collisions[0];
    EXPECT_EQ(c.collider, ground_);
    EXPECT_EQ(c.otherCollider, hero_);
    ASSERT_EQ(c.contactCount(), 1);
    EXPECT_NEAR(c.contacts[0].normal.y, 1, 1e-5f) << "from the ground towards the hero";
    EXPECT_NEAR(c.contacts[0].point.y, 0, 1e-4f);
    EXPECT_TRUE(hero_->IsTouching(*ground_));

    // Walking along keeps the touch: stays only.
    MoveHero({0.3f, 0.5f});
    Step(2);
    EXPECT_EQ(Take("Collision"), (Events{"CollisionStay ground hero", "CollisionStay hero ground",
                                         "CollisionStay ground hero", "CollisionStay hero ground"}));
    MoveHero({0.3f, 0.52f});
    Step();
    EXPECT_EQ(Take("Collision"), (Events{"CollisionExit ground hero", "CollisionExit hero ground"}));
    EXPECT_FALSE(hero_->IsTouching(*ground_));

    // Float error of the motor's stop still counts, overlapping too.
    for (float y : {0.5f + 0.002f, 0.5f - 0.002f, 0.2f}) {
        SCOPED_TRACE(y);
        MoveHero({0, y});
        Step();
        EXPECT_EQ(Take("CollisionEnter"), (Events{"CollisionEnter ground hero", "CollisionEnter hero ground"}));
        MoveHero({0, 3});
        Step();
        Take();
    }
}

TEST_F(TouchContactTest, KinematicAndSideTouchesReportTheirNormal) {
    MoveHero({0, 3});
    auto& platform = Box("platform", {5, 0.5f}, {2, 1});
    platform.gameObject().AddComponent<engine::Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    Listen(platform.gameObject());
    MoveHero({3.5f, 0.5f});  // against the platform's left side, on the ground
    Step();
    EXPECT_EQ(Take("CollisionEnter"), (Events{"CollisionEnter ground hero", "CollisionEnter hero ground",
                                              "CollisionEnter hero platform", "CollisionEnter platform hero"}));
    ASSERT_EQ(heroLog_->collisions.size(), 2u);
    EXPECT_EQ(heroLog_->collisions[1].collider, &platform);
    EXPECT_NEAR(heroLog_->collisions[1].contacts[0].normal.x, -1, 1e-5f) << "from the platform towards the hero";
}

TEST_F(TouchContactTest, NothingWithoutTheOptInOrAgainstTriggersAndSimulatedBodies) {
    hero_->SetTouchContacts(false);
    Step(2);
    EXPECT_TRUE(Take("Collision").empty()) << "not opted in";

    hero_->SetTouchContacts(true);
    ground_->SetIsTrigger(true);
    Step();
    EXPECT_TRUE(Take("Collision").empty()) << "a trigger is the trigger pass's";
    ground_->SetIsTrigger(false);

    // A dynamic body resting on a box is the simulation's pair; the pass adds no second one.
    MoveHero({0, 5});
    auto& crate = Box("crate", {0, 0.5f});
    crate.SetTouchContacts(true);
    crate.gameObject().AddComponent<engine::Rigidbody2D>();
    Step(10);
    EXPECT_EQ(Take("CollisionEnter"), (Events{"CollisionEnter ground crate"}));

    // Layer rules part touch pairs as they part contacts.
    MoveHero({3, 0.5f});
    hero_->gameObject().SetLayer(17);
    engine::Physics2D::IgnoreLayerCollision(0, 17);
    Step();
    EXPECT_TRUE(Take("CollisionEnter").empty());
}

TEST_F(TouchContactTest, TwoTouchBodiesMakeOnePair) {
    auto& other = Box("other", {1, 0.5f});
    other.SetTouchContacts(true);
    Listen(other.gameObject());
    Step();
    EXPECT_EQ(Take("CollisionEnter"),
              (Events{"CollisionEnter ground hero", "CollisionEnter hero ground", "CollisionEnter ground other",
                      "CollisionEnter other ground", "CollisionEnter hero other", "CollisionEnter other hero"}));
}

TEST_F(TouchContactTest, ExitAtOnceWhenASideLeaves) {
    enum class Leave { DisableHero, DestroyHero, DeactivateGround, DestroyGround };
    struct Case {
        const char* name;
        Leave how;
        Events expect;
    };
    const Case cases[] = {
        {"hero collider disabled", Leave::DisableHero, {"CollisionExit ground hero", "CollisionExit hero ground"}},
        {"hero destroyed", Leave::DestroyHero, {"CollisionExit ground hero"}},
        {"ground deactivated", Leave::DeactivateGround, {"CollisionExit hero ground"}},
        {"ground destroyed", Leave::DestroyGround, {"CollisionExit hero ground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != cases) {  // a fresh world for each case
            TearDown();
            SetUp();
        }
        Step(2);
        Take();
        switch (c.how) {
            case Leave::DisableHero: hero_->SetEnabled(false); break;
            case Leave::DestroyHero: engine::DestroyImmediate(&hero_->gameObject()); break;
            case Leave::DeactivateGround: ground_->gameObject().SetActive(false); break;
            case Leave::DestroyGround: engine::DestroyImmediate(&ground_->gameObject()); break;
        }
        EXPECT_EQ(Take("CollisionExit"), c.expect);
        Step();
        EXPECT_TRUE(Take("Collision").empty()) << "and nothing after";
    }
}

}  // namespace
}  // namespace physicstest
