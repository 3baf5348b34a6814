// The engine's own trigger pass: enter, stay and exit for every pair with a trigger, whatever moves
// the colliders, on behaviours of both objects; exits when a side is disabled, deactivated or
// destroyed.

#include "PhysicsFixture.h"
#include "engine/core/Objects.h"

namespace physicstest {
namespace {

using engine::Physics2D;
using engine::RigidbodyType2D;
using Events = std::vector<std::string>;

class TriggerTest : public PhysicsFixture {
protected:
    // A trigger "area" at the origin and a solid "mover" to its left, out of reach.
    void SetUp() override {
        PhysicsFixture::SetUp();
        area_ = &Box("area", {0, 0}, {1, 1}, 0, true);
        mover_ = &Box("mover", {-3, 0});
        Listen(area_->gameObject());
        Listen(mover_->gameObject());
    }
    void MoveIn() { mover_->transform().SetPosition({0.5f, 0, 0}); }
    engine::BoxCollider2D* area_ = nullptr;
    engine::BoxCollider2D* mover_ = nullptr;
};

TEST_F(TriggerTest, EnterStayExitWhateverMovesTheCollider) {
    enum class Mover { Transform, Kinematic, Static, Dynamic };
    for (Mover kind : {Mover::Transform, Mover::Kinematic, Mover::Static, Mover::Dynamic}) {
        SCOPED_TRACE(static_cast<int>(kind));
        auto& g = Object("body", {-6, 0});
        g.AddComponent<engine::BoxCollider2D>();
        Listen(g);
        if (kind != Mover::Transform) {
            auto& rb = g.AddComponent<engine::Rigidbody2D>();
            rb.SetBodyType(kind == Mover::Kinematic ? RigidbodyType2D::Kinematic
                           : kind == Mover::Static  ? RigidbodyType2D::Static
                                                    : RigidbodyType2D::Dynamic);
            rb.SetGravityScale(0);
        }
        Step();
        Take();
        g.transform().SetPosition({0.6f, 0, 0});
        Step();
        EXPECT_EQ(Take(), (Events{"TriggerEnter area body", "TriggerEnter body area"}));
        EXPECT_TRUE(area_->IsTouching(*g.GetComponent<engine::BoxCollider2D>()));
        Step();
        EXPECT_EQ(Take(), (Events{"TriggerStay area body", "TriggerStay body area"}));
        g.transform().SetPosition({3, 0, 0});
        Step();
        EXPECT_EQ(Take(), (Events{"TriggerExit area body", "TriggerExit body area"}));
        EXPECT_FALSE(area_->IsTouching(*g.GetComponent<engine::BoxCollider2D>()));
        g.GetComponent<engine::BoxCollider2D>()->SetEnabled(false);
        EXPECT_TRUE(Take().empty()) << "the pair has ended already";
        engine::DestroyImmediate(&g);
    }
}

TEST_F(TriggerTest, KinematicBodyMovedByItsVelocityEntersAndLeaves) {
    auto& rb = mover_->gameObject().AddComponent<engine::Rigidbody2D>();
    rb.SetBodyType(RigidbodyType2D::Kinematic);
    rb.SetVelocity({50, 0});  // 1 unit per step
    Step(2);                  // x = -1: still clear of the area's left face at -0.5 (mover reaches -0.5)
    auto before = Take("TriggerEnter");
    Step(2);
    auto entered = Take("TriggerEnter");
    EXPECT_EQ(before.size() + entered.size(), 2u);
    Step(4);
    EXPECT_EQ(Take("TriggerExit"), (Events{"TriggerExit area mover", "TriggerExit mover area"}));
}

TEST_F(TriggerTest, ExitIsRaisedWhenASideGoesAway) {
    enum class Leave { DisableCollider, DeactivateObject, DestroyObject, DisableOwnCollider };
    struct Case {
        const char* name;
        Leave how;
        Events expect;
    };
    const Case cases[] = {
        // The side that goes away hears nothing when its object is gone or inactive.
        {"mover destroyed", Leave::DestroyObject, {"TriggerExit area mover"}},
        {"mover deactivated", Leave::DeactivateObject, {"TriggerExit area mover"}},
        {"mover's collider disabled", Leave::DisableCollider, {"TriggerExit area mover", "TriggerExit mover area"}},
        {"area's own collider disabled", Leave::DisableOwnCollider, {"TriggerExit mover area", "TriggerExit area mover"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& g = Object("mover", {-3, 0});
        g.AddComponent<engine::BoxCollider2D>();
        Listen(g);
        Step();
        g.transform().SetPosition({0.5f, 0, 0});
        Step();
        Take();
        switch (c.how) {
            case Leave::DestroyObject: engine::Destroy(&g); break;
            case Leave::DeactivateObject: g.SetActive(false); break;
            case Leave::DisableCollider: g.GetComponent<engine::BoxCollider2D>()->SetEnabled(false); break;
            case Leave::DisableOwnCollider: area_->SetEnabled(false); break;
        }
        Step();  // destroy takes effect at the end of this frame
        EXPECT_EQ(Take("TriggerExit"), c.expect);
        Step(2);
        EXPECT_TRUE(Take().empty()) << "nothing more after the exit";
        area_->SetEnabled(true);
        if (c.how != Leave::DestroyObject) engine::DestroyImmediate(&g);
        Step();
        Take();
    }
}

TEST_F(TriggerTest, PairIgnoreAndLayerMatrixKeepTriggersQuiet) {
    Physics2D::IgnoreCollision(*area_, *mover_);
    MoveIn();
    Step(2);
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(*mover_, *area_));

    Physics2D::IgnoreCollision(*area_, *mover_, false);
    Step();
    EXPECT_EQ(Take("TriggerEnter").size(), 2u);

    // Layers 3 and 20 never meet.
    Physics2D::IgnoreLayerCollision(3, 20);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(20, 3));
    EXPECT_FALSE(Physics2D::GetLayerCollisionMask(3).Contains(20));
    area_->gameObject().SetLayer(3);
    mover_->gameObject().SetLayer(20);
    Step();
    EXPECT_EQ(Take("TriggerExit").size(), 2u);
}

TEST_F(TriggerTest, TwoTriggersMeetOnceAndABodysChildColliderTellsTheBodysObject) {
    // A body with its collider on a child: the body's object hears about its child's contacts.
    auto& hero = Object("hero", {-3, 0});
    hero.AddComponent<engine::Rigidbody2D>().SetBodyType(RigidbodyType2D::Kinematic);
    Listen(hero);
    auto& feet = Object("feet", {-3, 0});
    feet.transform().SetParent(&hero.transform());
    auto& sensor = feet.AddComponent<engine::BoxCollider2D>();
    sensor.SetIsTrigger(true);
    Listen(feet);
    Step();
    Take();
    hero.transform().SetPosition({0.2f, 0, 0});
    Step();
    EXPECT_EQ(Take("TriggerEnter"),
              (Events{"TriggerEnter area feet", "TriggerEnter feet area", "TriggerEnter hero area"}));
    EXPECT_EQ(sensor.attachedRigidbody(), hero.GetComponent<engine::Rigidbody2D>());
}

TEST_F(TriggerTest, PairsOfMovingAndRestingCollidersAreFoundOnceEachStep) {
    // Two triggers that both move, and a resting one: every pair once per step, never twice.
    auto& other = Box("other", {-6, 0}, {1, 1}, 0, true);
    Listen(other.gameObject());
    Step();
    Take();
    other.transform().SetPosition({0.3f, 0, 0});
    area_->transform().SetPosition({0.1f, 0, 0});
    mover_->transform().SetPosition({0.6f, 0, 0});
    Step();
    EXPECT_EQ(Take("TriggerEnter"), (Events{"TriggerEnter area mover", "TriggerEnter mover area",
                                            "TriggerEnter area other", "TriggerEnter other area",
                                            "TriggerEnter mover other", "TriggerEnter other mover"}));
    for (int i = 0; i < 30; ++i) {
        if (i % 2) other.transform().SetPosition({0.3f + 0.01f * static_cast<float>(i), 0, 0});
        Step();
        EXPECT_EQ(Take("TriggerStay").size(), 6u) << i;
    }
}

TEST_F(TriggerTest, ALayerChangeOfRestingCollidersIsSeenWithinHalfASecond) {
    Physics2D::IgnoreLayerCollision(0, 5);
    mover_->gameObject().SetLayer(5);
    MoveIn();
    Step(3);
    EXPECT_TRUE(Take().empty());
    mover_->gameObject().SetLayer(0);  // nothing moves: the periodic full pass finds the pair
    Step(25);
    EXPECT_EQ(Take("TriggerEnter").size(), 2u);
    mover_->gameObject().SetLayer(5);  // parted by the rules: seen at the next step
    Step();
    EXPECT_EQ(Take("TriggerExit").size(), 2u);
}

TEST_F(TriggerTest, CallbacksMayDestroyWhatTheyTouch) {
    // A pick-up that destroys the collector's partner on enter: no stale pair, no crash.
    struct Destroyer : engine::Behaviour {
        void OnTriggerEnter2D(engine::Collider2D& other) override { engine::Destroy(&other.gameObject()); }
    };
    area_->gameObject().AddComponent<Destroyer>();
    MoveIn();
    Step();
    // The mover is on its way out when its turn comes, so only the area hears the enter; the
    // destruction at the end of the frame then ends the pair.
    EXPECT_EQ(Take(), (Events{"TriggerEnter area mover", "TriggerExit area mover"}));
    Step();
    EXPECT_TRUE(Take().empty());
}

}  // namespace
}  // namespace physicstest
