// The hero's health as it stands so far, on the shipped templates: the list of live healths, the
// damage rules a hit goes through, and the controller's reactions (a hit ends a dash).

#include <gtest/gtest.h>

#include "HeroFixture.h"

namespace herotest {
namespace {

using Game::Gameplay::Characters::DamageSources;

class HeroHealthTest : public HeroFixture {};

TEST_F(HeroHealthTest, HealthsListsTheLiveHeroesOnly) {
    auto& woodhew = Hero("Woodhew", {0, 0});
    auto& bear = Hero("Bear", {3, 0});
    ASSERT_EQ(WoodhewHealth::Healths().size(), 2u);
    engine::DestroyImmediate(&woodhew.gameObject());
    ASSERT_EQ(WoodhewHealth::Healths().size(), 1u);
    EXPECT_EQ(WoodhewHealth::Healths()[0], bear.Health());
}

TEST_F(HeroHealthTest, EachHitGoesThroughTheRulesInOrder) {
    auto& hero = Hero("Woodhew", {0, 0});
    WoodhewHealth& health = *hero.Health();
    int died = 0, hits = 0;
    health.OnDied += {this, [&](engine::Transform*) { ++died; }};
    health.OnHit += {this, [&](engine::Transform*) { ++hits; }};
    ASSERT_EQ(health.HealthPoints(), 4);

    EXPECT_FALSE(health.TakeDamage(3, DamageSources::WoodhewAttack, nullptr)) << "a hero's own source";
    EXPECT_FALSE(health.TakeDamage(3, DamageSources::Bullet, &hero.transform())) << "the hero itself";
    EXPECT_EQ(health.HealthPoints(), 4);

    EXPECT_TRUE(health.TakeDamage(50, DamageSources::Explosion, nullptr));
    EXPECT_EQ(health.HealthPoints(), 3) << "an explosion costs exactly 1";
    EXPECT_EQ(hits, 1);
    EXPECT_TRUE(health.TakeDamage(2, DamageSources::Bullet, nullptr)) << "invulnerable: taken, costs nothing";
    EXPECT_EQ(health.HealthPoints(), 3);
    EXPECT_EQ(hits, 1);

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
    EXPECT_TRUE(first.Health()->TakeDamage(0, DamageSources::WorldInstantKill, nullptr));
    EXPECT_FALSE(first.Health()->Alive());
    EXPECT_EQ(first.Health()->HealthPoints(), 0);

    second.OnLevelCompleted(true);
    EXPECT_FALSE(second.Health()->TakeDamage(0, DamageSources::WorldInstantKill, nullptr));
    EXPECT_FALSE(second.Health()->TakeDamage(1, DamageSources::Bullet, nullptr));
    EXPECT_TRUE(second.Health()->Alive());
}

}  // namespace
}  // namespace herotest
