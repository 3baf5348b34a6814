// The hero's health on the shipped templates: the list of live healths, the damage rules a hit
// goes through, blinking while invulnerable, healing and the cheats.

#include <gtest/gtest.h>

#include "HeroFixture.h"
#include "foundation/audio/AudioSourceRandomClip.h"
#include "foundation/cheats/CheatManager.h"
#include "foundation/cheats/Cheats.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/level_contracts/IPlayerKnockBack.h"

namespace herotest {
namespace {

using Game::Gameplay::Characters::DamageSources;

// Sends hits into a hero's health through TakeDamage and reads back the answer, the points, the
// events and the knock-back. The answer says whether the hit was taken, which is not the same as
// losing points: an invulnerable hero takes a hit and loses nothing. A hit that costs points
// starts 2 s of invulnerability, so a test that wants a second one to count steps past that time
// or makes a new hero. HeroDamageRulesTest adds aggressors with a known force and switches the
// cheats off afterwards.
class HeroHealthTest : public HeroFixture {};

TEST_F(HeroHealthTest, HealthsListsTheLiveHeroesOnly) {
    auto& woodhew = Hero("Woodhew", {0, 0});
    auto& bear = Hero("Bear", {3, 0});
    ASSERT_EQ(WoodhewHealth::Healths().size(), 2u);
    // The list is read again without a Step, so a destroyed health has to leave it during the
    // destruction itself.
    engine::DestroyImmediate(&woodhew.gameObject());
    ASSERT_EQ(WoodhewHealth::Healths().size(), 1u);
    EXPECT_EQ(WoodhewHealth::Healths()[0], bear.Health());
}

TEST_F(HeroHealthTest, EachHitGoesThroughTheRulesInOrder) {
    auto& hero = Hero("Woodhew", {0, 0});
    WoodhewHealth& health = *hero.Health();
    int died = 0, hits = 0;
    // Handlers are registered with an owner, here the test, next to the function. They capture
    // local counters by reference, so they must not be raised after the test body ends.
    health.OnDied += {this, [&](engine::Transform*) { ++died; }};
    health.OnHit += {this, [&](engine::Transform*) { ++hits; }};
    ASSERT_EQ(health.HealthPoints(), 4);

    EXPECT_FALSE(health.TakeDamage(3, DamageSources::WoodhewAttack, nullptr)) << "a hero's own source";
    EXPECT_FALSE(health.TakeDamage(3, DamageSources::Bullet, &hero.transform())) << "the hero itself";
    EXPECT_EQ(health.HealthPoints(), 4);

    // The amount of 50 is ignored for an explosion: 4 - 1 = 3.
    EXPECT_TRUE(health.TakeDamage(50, DamageSources::Explosion, nullptr));
    EXPECT_EQ(health.HealthPoints(), 3) << "an explosion costs exactly 1";
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(health.TakeDamage(2, DamageSources::Bullet, nullptr)) << "invulnerable: taken, costs nothing";
    EXPECT_EQ(health.HealthPoints(), 3);
    EXPECT_EQ(hits, 1);

    // 126 frames, past the 2 s of invulnerability, so the next hit counts: 3 - 5 = -2.
    Step(Frames(2.1f));
    EXPECT_TRUE(health.TakeDamage(5, DamageSources::EnemyAttack, nullptr));
    EXPECT_EQ(health.HealthPoints(), -2) << "points may go below 0";
    EXPECT_FALSE(health.Alive());
    EXPECT_EQ(died, 1);
    EXPECT_EQ(hits, 2) << "a fatal hit is a hit too";
    EXPECT_EQ(health.LastDamageSource(), DamageSources::EnemyAttack);
}

TEST_F(HeroHealthTest, InstantKillsKillAndAFinishedLevelRefusesEveryHit) {
    auto& first = Hero("Woodhew", {0, 0});
    auto& second = Hero("Bear", {3, 0});
    // An amount of 0 is enough: an instant kill sets the points to 0 whatever it is given.
    EXPECT_TRUE(first.Health()->TakeDamage(0, DamageSources::WorldInstantKill, nullptr));
    EXPECT_FALSE(first.Health()->Alive());
    EXPECT_EQ(first.Health()->HealthPoints(), 0);

    // The finished level is checked ahead of the instant kill, so even that is refused. A second
    // hero is needed because the first is already dead.
    second.OnLevelCompleted(true);
    EXPECT_FALSE(second.Health()->TakeDamage(0, DamageSources::WorldInstantKill, nullptr));
    EXPECT_FALSE(second.Health()->TakeDamage(1, DamageSources::Bullet, nullptr));
    EXPECT_TRUE(second.Health()->Alive());
}

}  // namespace
}  // namespace herotest

namespace herotest {
namespace {

using Game::Gameplay::Characters::DamageSources;
using Game::Gameplay::Common::IPlayerKnockBack;

// An aggressor's knock-back: 15 to the right unless switched off.
class FixedKnockBack : public engine::Behaviour, public IPlayerKnockBack {
public:
    // Public so that Aggressor can switch the knock-back off on the component it has just added.
    KnockBackModes mode = KnockBackModes::FixedDirection;
    KnockBackModes KnockBackMode() const override { return mode; }
    // The same force whatever it hits, so the table can recognise a knock-back by comparing the
    // velocity with exactly (15, 0).
    Vec2 GetForce(const engine::Transform&) const override { return {15, 0}; }
};

class HeroDamageRulesTest : public HeroFixture {
protected:
    // Cheats sit in a shared manager, not in the hero. They are switched off here so that a test
    // which stops early does not leave godmode or a pending heal to the next one.
    void TearDown() override {
        for (const char* id : {Cheats::GodMode, Cheats::Heal})
            if (Cheat* cheat = CheatManager::Instance()->FindCheat(id)) cheat->Activated = false;
        HeroFixture::TearDown();
    }
    // An aggressor pushing to the right, or one whose knock-back is switched off.
    engine::Transform& Aggressor(bool disabled) {
        auto& go = engine::GameObject::Create("aggressor");
        go.transform().SetPosition({-1, 0, 0});
        if (disabled) go.AddComponent<FixedKnockBack>().mode = IPlayerKnockBack::KnockBackModes::Disabled;
        else go.AddComponent<FixedKnockBack>();
        return go.transform();
    }
};

// The state the hero is brought into before the hit under test.
enum class Before { Nothing, LevelCompleted, Dead, Invulnerable, GodMode };

// One hit and all it should lead to: the first fields set the scene, those from answer on are read
// after the hit. Points are what is left out of 4, not what was lost.
struct DamageCase {
    const char* name;
    Before before;
    int amount;
    DamageSources source;
    int aggressor;  // 0 none, 1 pushing right, 2 knock-back disabled, 3 the hero itself
    bool answer;
    int points;
    bool alive;
    int died;  // OnDied raised by the hit itself
    int hits;  // OnHit raised by the hit itself
    bool knockedBack;
};

// Some rows differ in one detail to pin a limit. Godmode swallows 99 but lets 100 through, 4 - 100
// = -96, and still raises OnHit for the swallowed one. An instant kill raises OnDied without
// OnHit, a fatal ordinary hit raises both. A fatal hit does not push the hero, while a hit on one
// already dead does.
TEST_F(HeroDamageRulesTest, DamageRules) {
    const DamageCase cases[] = {
        {"level completed refuses an instant kill", Before::LevelCompleted, 0, DamageSources::WorldInstantKill, 0, false, 4, true, 0, 0, false},
        {"level completed refuses a hit", Before::LevelCompleted, 1, DamageSources::Bullet, 1, false, 4, true, 0, 0, false},
        {"instant kill", Before::Nothing, 0, DamageSources::WorldInstantKill, 0, true, 0, false, 1, 0, false},
        {"instant kill through godmode", Before::GodMode, 0, DamageSources::WorldInstantKill, 0, true, 0, false, 1, 0, false},
        {"instant kill of a dead hero changes nothing", Before::Dead, 0, DamageSources::WorldInstantKill, 0, true, 0, false, 0, 0, false},
        {"own punch", Before::Nothing, 2, DamageSources::WoodhewAttack, 0, false, 4, true, 0, 0, false},
        {"own axe", Before::Nothing, 2, DamageSources::WoodhewAxe, 0, false, 4, true, 0, 0, false},
        {"own dash", Before::Nothing, 2, DamageSources::WoodhewDash, 0, false, 4, true, 0, 0, false},
        {"own transform", Before::Nothing, 2, DamageSources::Bullet, 3, false, 4, true, 0, 0, false},
        {"explosion costs 1", Before::Nothing, 10, DamageSources::Explosion, 0, true, 3, true, 0, 1, false},
        {"plain hit knocks back", Before::Nothing, 1, DamageSources::EnemyAttack, 1, true, 3, true, 0, 1, true},
        {"disabled knock-back", Before::Nothing, 1, DamageSources::EnemyAttack, 2, true, 3, true, 0, 1, false},
        {"godmode below 100", Before::GodMode, 99, DamageSources::World, 1, true, 4, true, 0, 1, true},
        {"godmode at 100", Before::GodMode, 100, DamageSources::World, 0, true, -96, false, 1, 1, false},
        {"death at exactly 0", Before::Nothing, 4, DamageSources::Bullet, 1, true, 0, false, 1, 1, false},
        {"below 0", Before::Nothing, 99999, DamageSources::World, 0, true, -99995, false, 1, 1, false},
        {"invulnerable: taken, nothing lost, knocked back", Before::Invulnerable, 2, DamageSources::Bullet, 1, true, 3, true, 0, 0, true},
        {"dead: taken, knocked back", Before::Dead, 2, DamageSources::Bullet, 1, true, 0, false, 0, 0, true},
        {"dead, knock-back disabled", Before::Dead, 2, DamageSources::Bullet, 2, true, 0, false, 0, 0, false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new hero for each row, because lost points, invulnerability and a finished level would
        // otherwise carry over.
        auto& hero = Hero("Woodhew", {0, 0});
        WoodhewHealth& health = *hero.Health();
        // Written for every row, true or false, so godmode from one row does not reach the next.
        CheatManager::Instance()->FindCheat(Cheats::GodMode)->Activated = c.before == Before::GodMode;
        if (c.before == Before::LevelCompleted) hero.OnLevelCompleted(true);
        if (c.before == Before::Dead) health.TakeDamage(0, DamageSources::WorldInstantKill, nullptr);
        // This hit costs a point, which is why the invulnerable row expects 3 points although its
        // own hit takes none.
        if (c.before == Before::Invulnerable) health.TakeDamage(1, DamageSources::Bullet, nullptr);
        int died = 0, hits = 0;
        // Subscribed after the preparation above, so a kill or hit that merely sets the scene is
        // not counted.
        health.OnDied += {this, [&](engine::Transform*) { ++died; }};
        health.OnHit += {this, [&](engine::Transform*) { ++hits; }};
        engine::Transform* aggressor = c.aggressor == 1   ? &Aggressor(false)
                                       : c.aggressor == 2 ? &Aggressor(true)
                                       : c.aggressor == 3 ? &hero.transform()
                                                          : nullptr;

        // No Step follows the hit: points, events and velocity must all be settled when TakeDamage
        // returns. A frame in between could also alter the velocity from exactly (15, 0).
        EXPECT_EQ(health.TakeDamage(c.amount, c.source, aggressor), c.answer);
        EXPECT_EQ(health.HealthPoints(), c.points);
        EXPECT_EQ(health.Alive(), c.alive);
        EXPECT_EQ(died, c.died);
        EXPECT_EQ(hits, c.hits);
        EXPECT_EQ(hero.Velocity() == Vec2(15, 0), c.knockedBack);
        // Destroys the holder that Hero() puts around each copy, and the hero with it; destroying
        // the hero alone would leave an empty holder behind for every row.
        engine::DestroyImmediate(&hero.transform().parent()->gameObject());
    }
}

TEST_F(HeroDamageRulesTest, ElectricHitsPlayTheTaserSoundAndClip) {
    // Two electric sources and an ordinary one for contrast. Each sound is checked both ways, so
    // playing both at once would fail as well.
    for (DamageSources source : {DamageSources::WorldElectricity, DamageSources::BulletTaser, DamageSources::Bullet}) {
        SCOPED_TRACE(static_cast<int>(source));
        auto& hero = Hero("Woodhew", {0, 0});
        const bool electric = source != DamageSources::Bullet;
        hero.Health()->TakeDamage(1, source, nullptr);
        EXPECT_EQ(hero.AudioSources().GotDamageTaser->IsPlaying(), electric);
        EXPECT_EQ(hero.AudioSources().GotDamage->IsPlaying(), !electric);
        // Read without a Step, so the hit has to start its clip at once.
        auto playing = hero.Animator()->Animator()->GetCurrentPlaybackContext();
        ASSERT_TRUE(playing);
        EXPECT_EQ(playing->Clip->name(), electric ? "GetHitElectro" : "GetHit");
        engine::DestroyImmediate(&hero.transform().parent()->gameObject());
    }
}

TEST_F(HeroDamageRulesTest, InvulnerableForTwoSecondsBlinkingEvery70ms) {
    auto& hero = Hero("Woodhew", {0, 0});
    WoodhewHealth& health = *hero.Health();
    auto* sprite = hero.Animator()->Animator()->SpriteRenderer();
    const engine::Color initial = sprite->color();
    Step(2);  // a new hero blinks once and gets its colour back
    ASSERT_EQ(sprite->color(), initial);

    health.TakeDamage(1, DamageSources::Bullet, nullptr);
    std::vector<int> flips;
    // Taken after the hit, so a change of alpha made within TakeDamage itself is not counted as a
    // flip.
    float alpha = sprite->color().a;
    for (int frame = 1; frame <= Frames(1.0f); ++frame) {
        Step();
        EXPECT_EQ(sprite->color().WithAlpha(1), initial.WithAlpha(1)) << "only the alpha blinks";
        if (sprite->color().a != alpha) flips.push_back(frame);
        alpha = sprite->color().a;
    }
    // A flip falls on the first frame at or after 0.07 s. That is 4.2 frames, so every fifth: 5,
    // 10 and so on up to 60, which gives 12 in the second watched here.
    ASSERT_GE(flips.size(), 12u);
    EXPECT_LE(flips[0], 5);
    for (size_t i = 1; i < flips.size(); ++i) EXPECT_EQ(flips[i] - flips[i - 1], 5) << "0.07 s at 60 frames a second";

    // 60 + 57 = 117 frames, or 1.95 s after the hit. The six frames further down lead to 2.05 s,
    // so the two hits lie on either side of the limit. The second one counting also shows that a
    // hit taken while invulnerable does not start the 2 s again.
    Step(Frames(0.95f));
    EXPECT_TRUE(health.TakeDamage(1, DamageSources::Bullet, nullptr));
    EXPECT_EQ(health.HealthPoints(), 3) << "still invulnerable just before 2 s";
    Step(Frames(0.1f));
    EXPECT_EQ(sprite->color(), initial) << "colour back once it runs out";
    EXPECT_TRUE(health.TakeDamage(1, DamageSources::Bullet, nullptr));
    EXPECT_EQ(health.HealthPoints(), 2);

    health.PreventHit();
    Step(Frames(1.9f));
    EXPECT_TRUE(health.TakeDamage(1, DamageSources::Bullet, nullptr));
    EXPECT_EQ(health.HealthPoints(), 2) << "PreventHit gives the full 2 s again";
}

TEST_F(HeroDamageRulesTest, HealIsClampedAndIgnoredWhenDead) {
    auto& hero = Hero("Woodhew", {0, 0});
    WoodhewHealth& health = *hero.Health();
    // From 4 down to 1; healing 1 gives 2, healing 10 stops at the full 4, and healing -10 stops
    // at 0 instead of reaching -6.
    health.TakeDamage(3, DamageSources::Bullet, nullptr);
    health.Heal(1);
    EXPECT_EQ(health.HealthPoints(), 2);
    health.Heal(10);
    EXPECT_EQ(health.HealthPoints(), 4);
    health.Heal(-10);
    EXPECT_EQ(health.HealthPoints(), 0) << "clamped at 0";

    // Makes the hero dead for certain, so the refused heal below does not depend on what the
    // negative one did.
    health.TakeDamage(0, DamageSources::WorldInstantKill, nullptr);
    health.Heal(4);
    EXPECT_EQ(health.HealthPoints(), 0);
    EXPECT_FALSE(health.Alive());
}

TEST_F(HeroDamageRulesTest, HealCheatFillsTheHealthOnce) {
    auto& hero = Hero("Woodhew", {0, 0});
    WoodhewHealth& health = *hero.Health();
    health.TakeDamage(3, DamageSources::Bullet, nullptr);
    CheatManager::Instance()->FindCheat(Cheats::Heal)->Activated = true;
    // The health looks at the cheat while a frame runs, so switching it on changes nothing before
    // this step. It then fills up from 1 to 4 and clears the flag, so one activation heals once.
    Step();
    EXPECT_EQ(health.HealthPoints(), 4);
    EXPECT_FALSE(CheatManager::Instance()->IsActivated(Cheats::Heal, false)) << "consumed";
}

}  // namespace
}  // namespace herotest
