// Collisions from the simulation between a dynamic body and static ground, and the world switches
// (gravity, freeze, layer and pair rules) that decide whether they happen.

#include "PhysicsFixture.h"
#include "engine/core/Objects.h"

namespace physicstest {
namespace {

using engine::Physics2D;
using engine::RigidbodyType2D;
using Events = std::vector<std::string>;

// Drops a crate with a dynamic body onto ground that has no body and checks both the motion and
// the callbacks. SetUp builds the same scene for every test and attaches a log to each object;
// tests advance time with Step and collect events with Take. An event string names the listening
// object first and the other side second. Collecting also empties the log, so each check sees only
// what happened since the previous one. The pointers do not own the objects and must not be used
// once a test has destroyed them.
class CollisionTest : public PhysicsFixture {
protected:
    // Ground: a 20x1 box with its top at y = 0. A 1x1 crate falls from 3 units above it.
    void SetUp() override {
        // The base setup has to run first, since the lines below already create objects.
        PhysicsFixture::SetUp();
        ground_ = &Box("ground", {0, -0.5f}, {20, 1});
        crateCollider_ = &Box("crate", {0, 3});
        crate_ = &crateCollider_->gameObject().AddComponent<engine::Rigidbody2D>();
        groundLog_ = &Listen(ground_->gameObject());
        crateLog_ = &Listen(crate_->gameObject());
    }
    float CrateY() const { return crate_->transform().position().y; }

    engine::BoxCollider2D* ground_ = nullptr;
    engine::BoxCollider2D* crateCollider_ = nullptr;
    engine::Rigidbody2D* crate_ = nullptr;
    CallbackLog* groundLog_ = nullptr;
    CallbackLog* crateLog_ = nullptr;
};

// Follows one contact through its whole life. The crate rests for many steps within the first 100,
// yet only one enter for each side may be logged.
TEST_F(CollisionTest, FallingCrateLandsWithOneEnterThenStaysAndExitsOnDestroy) {
    Step(100);
    EXPECT_NEAR(CrateY(), 0.5f, 0.02f);  // resting on the ground
    auto enters = Take("CollisionEnter");
    EXPECT_EQ(enters, (Events{"CollisionEnter ground crate", "CollisionEnter crate ground"}));

    ASSERT_EQ(crateLog_->collisions.size(), 1u);
    const engine::Collision2D& c = crateLog_->collisions[0];
    // Seen from the crate, collider is the other side and otherCollider its own. The ground has no
    // body, so rigidbody is null.
    EXPECT_EQ(c.collider, ground_);
    EXPECT_EQ(c.otherCollider, crateCollider_);
    EXPECT_EQ(c.otherRigidbody, crate_);
    EXPECT_EQ(c.rigidbody, nullptr);
    EXPECT_EQ(c.gameObject, &ground_->gameObject());
    ASSERT_GE(c.contactCount(), 1);
    for (auto& p : c.contacts) {
        EXPECT_NEAR(p.normal.y, 1, 1e-4f) << "from the ground towards the crate";
        EXPECT_NEAR(p.point.y, 0, 0.05f);
    }
    // Impact speed after falling 2.5 units at 9.81: about 7 up relative to the crate.
    EXPECT_GT(c.relativeVelocity.y, 5);
    ASSERT_EQ(groundLog_->collisions.size(), 1u);
    EXPECT_NEAR(groundLog_->collisions[0].contacts[0].normal.y, -1, 1e-4f);
    // The ground gets the same contact mirrored: both the normal and the relative velocity change
    // sign.
    EXPECT_LT(groundLog_->collisions[0].relativeVelocity.y, -5);
    engine::ContactPoint2D buffer[1];
    // The buffer has room for one contact, so one is returned even if the collision has more.
    EXPECT_EQ(c.GetContacts(buffer), 1);

    Step();
    EXPECT_EQ(Take("CollisionStay"), (Events{"CollisionStay ground crate", "CollisionStay crate ground"}));
    EXPECT_TRUE(crateCollider_->IsTouching(*ground_));

    // Only the ground is expected to hear the exit, as the crate is the object going away.
    engine::Destroy(&crate_->gameObject());
    Step();
    EXPECT_EQ(Take("CollisionExit"), (Events{"CollisionExit ground crate"}));
}

// Each case lets the crate settle, breaks the contact in one way and expects the exit without
// another step. Both sides hear it, except that a deactivated crate gets no callback.
TEST_F(CollisionTest, ExitIsRaisedWhenASideIsDisabledOrDeactivated) {
    enum class Leave { DisableCrateCollider, DeactivateCrate, DisableGround, DisableBody };
    struct Case {
        const char* name;
        Leave how;
        Events expect;
    };
    const Case cases[] = {
        {"crate collider disabled", Leave::DisableCrateCollider, {"CollisionExit ground crate", "CollisionExit crate ground"}},
        {"crate deactivated", Leave::DeactivateCrate, {"CollisionExit ground crate"}},
        {"ground collider disabled", Leave::DisableGround, {"CollisionExit ground crate", "CollisionExit crate ground"}},
        {"crate body not simulated", Leave::DisableBody, {"CollisionExit ground crate", "CollisionExit crate ground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The crate starts 0.1 above its resting height and needs about 7 steps to land, so 20
        // steps bring it into steady contact.
        crate_->transform().SetPosition({0, 0.6f, 0});
        crate_->SetVelocity({0, 0});
        Step(20);
        ASSERT_FALSE(Take("CollisionStay").empty());
        switch (c.how) {
            case Leave::DisableCrateCollider: crateCollider_->SetEnabled(false); break;
            case Leave::DeactivateCrate: crate_->gameObject().SetActive(false); break;
            case Leave::DisableGround: ground_->SetEnabled(false); break;
            case Leave::DisableBody: crate_->SetSimulated(false); break;
        }
        EXPECT_EQ(Take("CollisionExit"), c.expect) << "at once";
        // Restores all four switches whichever was used, so the next case starts from the same
        // state.
        crateCollider_->SetEnabled(true);
        crate_->gameObject().SetActive(true);
        ground_->SetEnabled(true);
        crate_->SetSimulated(true);
        // Discards whatever the restoring may have logged.
        Take();
    }
}

// With each rule the crate must either pass through the ground or not move, and no collision may
// be reported.
TEST_F(CollisionTest, RulesThatLetTheCrateFallThrough) {
    enum class Rule { IgnorePair, IgnoreLayers, CrateIsTrigger, NotSimulated };
    for (Rule rule : {Rule::IgnorePair, Rule::IgnoreLayers, Rule::CrateIsTrigger, Rule::NotSimulated}) {
        SCOPED_TRACE(static_cast<int>(rule));
        crate_->transform().SetPosition({0, 3, 0});
        crate_->SetVelocity({0, 0});
        switch (rule) {
            case Rule::IgnorePair: Physics2D::IgnoreCollision(*crateCollider_, *ground_); break;
            case Rule::IgnoreLayers:
                crate_->gameObject().SetLayer(17);
                Physics2D::IgnoreLayerCollision(0, 17);
                break;
            case Rule::CrateIsTrigger: crateCollider_->SetIsTrigger(true); break;
            case Rule::NotSimulated: crate_->SetSimulated(false); break;
        }
        // Sixty steps are 1.2 s, a free fall of about 7 units from 3 down to about -4. A crate
        // stopped by the ground would stay at 0.5, far above the limit of -2.
        Step(60);
        if (rule == Rule::NotSimulated) EXPECT_FLOAT_EQ(CrateY(), 3);
        else EXPECT_LT(CrateY(), -2);
        EXPECT_TRUE(Take("Collision").empty());
        // Undoes all the rules at once, as the loop goes on with the same crate and the same world
        // settings.
        Physics2D::IgnoreCollision(*crateCollider_, *ground_, false);
        Physics2D::IgnoreLayerCollision(0, 17, false);
        crate_->gameObject().SetLayer(0);
        crateCollider_->SetIsTrigger(false);
        crate_->SetSimulated(true);
        Take();
    }
}

TEST_F(CollisionTest, GravityFreezeAndBodySettings) {
    Physics2D::SetGravity({0, 0});
    Step(10);
    EXPECT_FLOAT_EQ(CrateY(), 3);

    Physics2D::SetGravity({0, -9.81f});
    crate_->SetVelocity({2, 0});
    Physics2D::SetFrozen(true);
    Step(10);
    EXPECT_FLOAT_EQ(CrateY(), 3) << "frozen bodies stand still";
    EXPECT_FLOAT_EQ(crate_->velocity().x, 2) << "and keep their velocity";
    Physics2D::SetFrozen(false);

    // The body still has its sideways velocity of 2, so an unchanged x shows that the constraint
    // works.
    crate_->SetConstraints(engine::RigidbodyConstraints2D::FreezePositionX);
    Step(5);
    EXPECT_FLOAT_EQ(crate_->transform().position().x, 0);
    EXPECT_LT(CrateY(), 3);

    // Kinematic bodies ignore gravity and move by their velocity.
    crate_->SetConstraints(engine::RigidbodyConstraints2D::None);
    crate_->SetBodyType(RigidbodyType2D::Kinematic);
    crate_->transform().SetPosition({0, 5, 0});
    crate_->SetVelocity({1, 0});
    // Moving 1 unit at speed 1 in 50 steps makes a step 0.02 s long.
    Step(50);
    EXPECT_NEAR(crate_->transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(CrateY(), 5, 1e-4f);

    crate_->MovePosition({4, 6});
    // The move is carried out by the next step and replaces that step's own motion: x ends at 4,
    // not at 4.02.
    Step();
    EXPECT_NEAR(crate_->position().x, 4, 1e-4f);
    EXPECT_NEAR(crate_->position().y, 6, 1e-4f);
    EXPECT_NEAR(crate_->velocity().x, 1, 1e-4f) << "the move leaves the velocity as it was";

    crate_->SetBodyType(RigidbodyType2D::Dynamic);
    // Clears the velocity of 1 left from the kinematic part. The impulse then acts at once,
    // without a step.
    crate_->SetVelocity({0, 0});
    crate_->AddForce({0, 10}, engine::ForceMode2D::Impulse);
    EXPECT_NEAR(crate_->velocity().y, 10, 1e-4f) << "an impulse of 10 on a mass of 1";
}

TEST_F(CollisionTest, ADynamicBodyMovesItsChildColliders) {
    // Remove the crate's own collider and give it a child one offset to the right.
    engine::DestroyImmediate(crateCollider_);
    auto& child = Object("wheel", {2, 3});
    child.transform().SetParent(&crate_->transform());
    auto& wheel = child.AddComponent<engine::CircleCollider2D>();
    wheel.SetRadius(0.5f);
    Step(100);
    EXPECT_EQ(wheel.attachedRigidbody(), crate_);
    EXPECT_NEAR(child.transform().position().y, 0.5f, 0.05f);
    EXPECT_NEAR(wheel.bounds().min().y, 0, 0.05f);
    // The ground is told of the wheel, the object that carries the collider, while the crate hears
    // the event because its body owns that collider.
    EXPECT_EQ(Take("CollisionEnter"), (Events{"CollisionEnter ground wheel", "CollisionEnter crate ground"}));
}

}  // namespace
}  // namespace physicstest
