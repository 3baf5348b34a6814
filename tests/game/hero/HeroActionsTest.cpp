// The hero's actions on the shipped templates: the punch combo and its nearest target, the chop
// on everything in reach, the dashes' once-per-target rule, the stomp's next enemy, the button tip,
// the "no" sign and pick-ups on contact.

#include <gtest/gtest.h>

#include <vector>

#include "HeroFixture.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/effects/VfxPool.h"
#include "foundation/sprite_animation/AnimationPlaybackContext.h"
#include "hero/characters/IInteractable.h"
#include "hero/characters/IKillable.h"
#include "hero/level_contracts/CuttableTree.h"
#include "hero/level_contracts/ICollectable.h"
#include "hero/woodhew/actions/WoodhewActionDenied.h"
#include "hero/woodhew/actions/WoodhewActionIndicator.h"
#include "hero/woodhew/actions/WoodhewAttack.h"
#include "hero/woodhew/actions/WoodhewChop.h"
#include "hero/woodhew/actions/WoodhewCollector.h"
#include "hero/woodhew/actions/WoodhewDashDealDamage.h"
#include "hero/woodhew/actions/WoodhewFootDamage.h"

namespace herotest {
namespace {

using Game::Gameplay::Characters::DamageSources;
using Game::Gameplay::Characters::IKillable;
using namespace Game::Gameplay::Characters::Woodhew;

// The tests call single action components on a hero built from its template and let small
// recording components around it tell what was struck, used or collected. Standing lays a floor
// and lets the hero settle, Thing places an object by its distance from the hero, and the test
// then triggers an action and steps until its effect is due. What TakeDamage returns matters as
// much as the call itself: a refused hit is recorded too, and each action reacts to it in its own
// way.
class Target : public engine::Behaviour, public IKillable {
public:
    std::vector<DamageSources> hits;
    // Returned from TakeDamage after the hit is recorded, so a refusing target still shows that it
    // was tried.
    bool accept = true;
    // Never dies, so the same target can be struck again and repeated hits can be counted.
    bool Alive() const override { return true; }
    bool TakeDamage(int, DamageSources source, engine::Transform*) override {
        hits.push_back(source);
        return accept;
    }
    void Heal(int) override {}
};
WOODHEW_TYPE(Target, "Tests.Hero.Target") {}

// Hit only counts. Whether a cut is allowed stays with the base class and is set through
// SetAllowCut.
class Tree : public Game::Gameplay::Trees::CuttableTree {
public:
    int hits = 0;
    void Hit(engine::Transform*) override { ++hits; }
};
WOODHEW_TYPE(Tree, "Tests.Hero.Tree") {}

class Lever : public engine::Behaviour, public Game::Gameplay::Interactables::IInteractable {
public:
    // Always willing, so whether the tip shows depends on the hero alone.
    bool AllowInteraction() const override { return true; }
    bool Interact(engine::Transform*) override { return true; }
};
WOODHEW_TYPE(Lever, "Tests.Hero.Lever") {}

class Pickup : public engine::Behaviour, public Game::Gameplay::Collectables::ICollectable {
public:
    int collected = 0;
    // The object stays in the scene after being collected, so collecting it twice would show as a
    // count of 2.
    void Collect(engine::Transform*) override { ++collected; }
};
WOODHEW_TYPE(Pickup, "Tests.Hero.Pickup") {}

class HeroActionsTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        // Comes after the base SetUp and attaches tweens to the current engine.
        engine::tween::Install(engine::Engine::Get());
    }
    template <class T>
    T& Thing(Vec2 at, const char* tag = "Untagged", Vec2 size = {0.5f, 0.5f}) {
        // Tag and position are set before the collider and T are added, so both start out in the
        // right place with the right tag.
        auto& g = engine::GameObject::Create("thing");
        g.SetTag(tag);
        g.transform().SetPosition({at.x, at.y, 0});
        g.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return g.AddComponent<T>();
    }
    // The hero standing at the origin, facing right.
    WoodhewCharacterController& Standing() {
        Tiles(-10, 10, 0);
        auto& hero = Hero("Woodhew", {0, 0});
        // A few frames for the hero to come to rest on the tiles before an action is tried.
        Step(5);
        return hero;
    }
    // The address serves only to tell clips apart and is never read through; it is null when no
    // playback context exists.
    static const void* ClipOf(const WoodhewAttack& attack) {
        const auto& context = attack.Context();
        return context ? context->Clip.get() : nullptr;
    }
};

TEST_F(HeroActionsTest, PunchesRunThroughTheComboAndStartAgainAfterARest) {
    auto& hero = Standing();
    auto& attack = *hero.GetComponent<WoodhewAttack>();
    std::vector<const void*> clips;
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(attack.Attack());
        EXPECT_FALSE(attack.Attack()) << "refused while the punch plays";
        clips.push_back(ClipOf(attack));
        // Long enough for the punch to end, but well short of the rest that restarts the combo.
        Step(Frames(0.35f));
    }
    EXPECT_NE(clips[0], clips[1]);
    EXPECT_NE(clips[1], clips[2]);
    EXPECT_EQ(clips[3], clips[0]) << "three clips, then the first again";
    // The fifth punch continues the cycle: index 4 in a row of three clips is clip 1 again.
    ASSERT_TRUE(attack.Attack());
    EXPECT_EQ(ClipOf(attack), clips[1]);
    // Without the rest the next punch would use clip 2, so getting clip 0 proves the restart.
    Step(Frames(1.5f));
    ASSERT_TRUE(attack.Attack());
    EXPECT_EQ(ClipOf(attack), clips[0]) << "a rest of over a second restarts the combo";
}

TEST_F(HeroActionsTest, APunchStrikesOnlyTheNearestDamageableThingWithAnEffect) {
    auto& hero = Standing();
    auto& attack = *hero.GetComponent<WoodhewAttack>();
    // The two boxes overlap, near from x = 0.55 to 1.05 and far from 0.95 to 1.45, so it is the
    // choice of the nearest that spares the second.
    auto& near = Thing<Target>({0.8f, 0.6f});
    auto& far = Thing<Target>({1.2f, 0.6f});
    auto* pool = Game::Graphics::VfxPool::Instance();
    // The pool is shared with other effects, so the test compares with a count taken beforehand
    // instead of expecting exactly 1.
    const int before = pool->RunningCount();
    ASSERT_TRUE(attack.Attack());
    Step(Frames(0.3f));
    ASSERT_EQ(near.hits.size(), 1u);
    EXPECT_EQ(near.hits[0], DamageSources::WoodhewAttack);
    EXPECT_TRUE(far.hits.empty());
    EXPECT_EQ(pool->RunningCount(), before + 1) << "a punch effect where the hit landed";

    // The nearest target now refuses. The punch must still end there and not pass on to the far
    // one, unlike the stomp below.
    near.accept = false;
    Step(Frames(1));
    // Measured again after a second, when the first punch is over. Later the count may be lower,
    // as other effects can end meanwhile, but not higher.
    const int idle = pool->RunningCount();
    ASSERT_TRUE(attack.Attack());
    Step(Frames(0.3f));
    EXPECT_EQ(near.hits.size(), 2u);
    EXPECT_TRUE(far.hits.empty());
    EXPECT_LE(pool->RunningCount(), idle) << "a refused hit shows no effect";
}

TEST_F(HeroActionsTest, AChopHurtsEverythingInReachAndHitsEveryTree) {
    auto& hero = Standing();
    auto& chop = *hero.GetComponent<WoodhewChop>();
    auto& a = Thing<Target>({0.8f, 0.6f});
    auto& b = Thing<Target>({1.0f, 0.4f});
    auto& tree = Thing<Tree>({0.9f, 0.6f}, "Tree");
    auto& untagged = Thing<Tree>({0.7f, 0.7f});
    // A question about the present scene that needs no chop and no step, so it follows SetAllowCut
    // at once.
    EXPECT_TRUE(chop.WillHitAnyTree());
    tree.SetAllowCut(false);
    EXPECT_FALSE(chop.WillHitAnyTree()) << "only a tree that allows a cut counts";
    ASSERT_TRUE(chop.Chop());
    EXPECT_FALSE(chop.Chop());
    Step(Frames(0.4f));
    // Comparing the whole list also proves that one chop hurts each target just once.
    EXPECT_EQ(a.hits, std::vector<DamageSources>{DamageSources::WoodhewAxe});
    EXPECT_EQ(b.hits, std::vector<DamageSources>{DamageSources::WoodhewAxe});
    EXPECT_EQ(tree.hits, 1) << "the blow lands whether or not the tree allows a cut";
    EXPECT_EQ(untagged.hits, 0) << "trees are found by their tag";
}

TEST_F(HeroActionsTest, ADashStrikesEachTargetOnceAndCountsRefusedHits) {
    auto& hero = Standing();
    auto& dash = *hero.GetComponent<WoodhewDashDealDamage>();
    auto& a = Thing<Target>({0.5f, 0.6f});
    auto& b = Thing<Target>({0.3f, 0.3f});
    // Both refuse, to show that a dash counts the targets it struck and not those that took
    // damage.
    a.accept = b.accept = false;
    // Starts a new list of struck targets. Without it a later dash would pass over those struck by
    // an earlier one.
    dash.DashBegin();
    // True means that at least one new target was struck by this call, so the repeat just below
    // returns false.
    EXPECT_TRUE(dash.DealDamageDashHorizontal());
    EXPECT_FALSE(dash.DealDamageDashHorizontal()) << "nothing new the next frame";
    EXPECT_EQ(a.hits.size(), 1u);
    EXPECT_EQ(dash.HitCount(), 2) << "a refused hit is struck all the same (the downward dash ends on it)";
    EXPECT_EQ(a.hits[0], DamageSources::WoodhewDash);
    dash.DashBegin();
    EXPECT_EQ(dash.HitCount(), 0);
    EXPECT_TRUE(dash.DealDamageDashDown());
    EXPECT_EQ(a.hits.size(), 2u) << "a new dash strikes again";
}

TEST_F(HeroActionsTest, AStompTriesTheNextEnemyWhenOneRefuses) {
    auto& hero = Standing();
    auto& foot = *hero.GetComponentInChildren<WoodhewFootDamage>();
    auto& guarded = Thing<Target>({0.1f, 0.1f}, "Enemy");
    auto& crate = Thing<Target>({-0.1f, 0.1f});
    auto& open = Thing<Target>({0.2f, 0.0f}, "Enemy");
    // A refusal does not end the stomp: the search goes on to the open enemy, and Hit returns true
    // because that one accepts.
    guarded.accept = false;
    EXPECT_TRUE(foot.Hit());
    EXPECT_EQ(guarded.hits.size(), 1u);
    EXPECT_EQ(open.hits, std::vector<DamageSources>{DamageSources::WoodhewJump});
    EXPECT_TRUE(crate.hits.empty()) << "only enemies are stomped";
    open.accept = false;
    EXPECT_FALSE(foot.Hit()) << "no bounce when nobody takes it";
}

TEST_F(HeroActionsTest, TheButtonTipShowsOnTheGroundNextToALeverButNotInTheAir) {
    auto& hero = Standing();
    auto& tip = *hero.GetComponent<WoodhewActionIndicator>();
    Step();
    EXPECT_FALSE(tip.TipShown());
    Thing<Lever>({0.5f, 0.5f});
    Step(2);
    EXPECT_TRUE(tip.TipShown());
    // Sits at the same offset from the raised hero as the first lever did on the ground, so being
    // in the air is the only reason left to hide the tip.
    Thing<Lever>({0.5f, 6.5f});
    hero.transform().SetPosition({0, 6, 0});
    // Just two frames, so that the hero is still falling when the tip is checked.
    Step(2);
    EXPECT_FALSE(tip.TipShown()) << "hidden in the air, lever or not";
}

TEST_F(HeroActionsTest, TheNoSignFadesInHoldsAndFadesOut) {
    auto& hero = Standing();
    auto& denied = *hero.GetComponentInChildren<WoodhewActionDenied>();
    auto* sign = denied.GetComponent<engine::render::SpriteRenderer>();
    EXPECT_EQ(sign->color().a, 0);
    denied.Show();
    Step(Frames(0.2f));
    EXPECT_NEAR(sign->color().a, 0.8f, 1e-3f);
    // By now 1.5 s have passed since Show, which covers the rest of the fade in, the hold and the
    // fade out.
    Step(Frames(1.3f));
    EXPECT_NEAR(sign->color().a, 0, 1e-3f);
}

TEST_F(HeroActionsTest, TouchingACollectableCollectsItByTriggerOrCollision) {
    auto& hero = Standing();
    auto& byTrigger = Thing<Pickup>({3, 0.5f}, "Collectable");
    byTrigger.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    auto& untagged = Thing<Pickup>({3, 0.6f});
    untagged.GetComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    // Moves the hero onto both triggers, so physics delivers the contact. Three frames of touching
    // must still collect only once.
    hero.transform().SetPosition({3, 0, 0});
    Step(3);
    EXPECT_EQ(byTrigger.collected, 1);
    EXPECT_EQ(untagged.collected, 0);

    // Far from the hero, so no real contact occurs. The handler is called by hand with a made-up
    // collision, which tests that route alone.
    auto& byCollision = Thing<Pickup>({-5, 0.5f}, "Collectable");
    engine::Collision2D contact;
    contact.gameObject = &byCollision.gameObject();
    hero.GetComponent<WoodhewCollector>()->OnCollisionEnter2D(contact);
    EXPECT_EQ(byCollision.collected, 1);

    // Has to exist before the call below, because it can only hold messages logged during its
    // lifetime.
    engine::LogCapture log;
    auto& bare = engine::GameObject::Create("bare");
    // The tag alone brings the object to the collector; with nothing on it to collect, an error is
    // logged and the call returns normally.
    bare.SetTag("Collectable");
    contact.gameObject = &bare;
    hero.GetComponent<WoodhewCollector>()->OnCollisionEnter2D(contact);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Object has Collectable tag but no component that implements from ICollectable"));
}

}  // namespace
}  // namespace herotest
