// Damage areas, the cannon, the explosion and the knock-back: the hit area's repeats and exit, the
// cannon's first shot, blocked muzzle and editor preview, the blast on two colliders of one box,
// the thrown object's speed limit and the knock-back force in every mode.

#include <gtest/gtest.h>

#include <vector>

#include "LevelObjectsFixture.h"
#include "editor/MapEditorController.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/ExplosionWorldEvent.h"
#include "hero/characters/IKillable.h"
#include "level_objects/damage/Bullet.h"
#include "level_objects/damage/Cannon.h"
#include "level_objects/damage/DealDamageOnCertainSpeed.h"
#include "level_objects/damage/GetPhysicsDamage.h"
#include "level_objects/damage/PlayerKnockBack.h"

namespace levelobjectstest {
namespace {

using Game::Gameplay::Characters::DamageSources;
using Game::Gameplay::Common::Cannon;
using Game::Gameplay::Common::PlayerKnockBack;
using Game::Gameplay::WorldEvents::IWorldEvent;
using Game::Gameplay::WorldEvents::IWorldEventListener;
using Game::Gameplay::WorldEvents::WorldSimulation;
using Game::Gameplay::WorldEvents::Events::ExplosionWorldEvent;
using MapEditor::MapEditorController;

// Stands in for anything that can be hurt. It never dies and accepts each blow, so the length of
// `hits` is exactly the number of TakeDamage calls, whatever the amounts add up to.
class Box : public engine::Behaviour, public Game::Gameplay::Characters::IKillable {
public:
    // Amount and source of each blow, in the order they arrived.
    std::vector<std::pair<int, DamageSources>> hits;
    bool Alive() const override { return true; }
    bool TakeDamage(int amount, DamageSources source, engine::Transform*) override {
        hits.emplace_back(amount, source);
        return true;
    }
    void Heal(int) override {}
};
WOODHEW_TYPE(Box, "Tests.LevelObjects.Box") {}

// Records where each explosion was announced. The cast in ProcessEvent is unchecked, so register
// this listener for ExplosionWorldEvent alone.
class Explosions : public IWorldEventListener {
public:
    std::vector<engine::Vec3> at;
    void ProcessEvent(IWorldEvent& e) override { at.push_back(static_cast<ExplosionWorldEvent&>(e).Position); }
};

class DamageTest : public LevelObjectsFixture {
protected:
    // The editor flag is static and outlives a test. BulletsHurtInPlayAndOnlyVanishInTheEditor
    // switches it on, so it is cleared here even when an assertion ends that test halfway.
    void TearDown() override {
        MapEditorController::IsActive = false;
        LevelObjectsFixture::TearDown();
    }
    // Builds a target with the given number of identical 0.5 x 0.5 boxes on one object, which lets
    // a test tell hits per collider from hits per object. The body is kinematic so that the target
    // stays where the test puts it instead of falling.
    Box& Victim(engine::Vec2 at, int colliders = 1) {
        auto& g = engine::GameObject::Create("victim");
        g.transform().SetPosition({at.x, at.y, 0});
        for (int i = 0; i < colliders; ++i) g.AddComponent<engine::BoxCollider2D>().SetSize({0.5f, 0.5f});
        auto& body = g.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        return g.AddComponent<Box>();
    }
    static int Bullets() { return static_cast<int>(engine::FindObjectsOfType<Game::Gameplay::Common::Bullet>().size()); }
};

TEST_F(DamageTest, AHitAreaHitsOnEntryThenEveryHalfSecondUntilTheVictimLeaves) {
    engine::GameObject& spikes = Place("Spikes", {0, 0});
    SetKeys(spikes, {{"damage_amount", "3", KeyValue::ValueTypes::Integer}});
    // Starts well outside the area, so that the later move to the middle is a real entry.
    Box& victim = Victim({-5, 0});
    Step(2);
    victim.transform().SetPosition({0, 0.2f, 0});
    Step(2);
    ASSERT_EQ(victim.hits.size(), 1u);
    EXPECT_EQ(victim.hits[0].first, 3) << "the level's amount counts";
    // The entry hit counts as the first. Repeats at about 0.5 s and 1.0 s fall inside 1.05 s and
    // the one at 1.5 s does not, which makes 1 + 2 = 3.
    Step(Frames(1.05f));
    EXPECT_EQ(victim.hits.size(), 3u) << "again every 0.5 s";
    victim.transform().SetPosition({-5, 0, 0});
    Step(2);
    // Long enough for about three more repeats, so a timer that kept running after the exit would
    // show.
    Step(Frames(1.5f));
    EXPECT_EQ(victim.hits.size(), 3u) << "leaving stops the repeats";
}

TEST_F(DamageTest, TheCannonFiresAfterItsIntervalToItsSideUnlessItsMuzzleIsBlocked) {
    engine::GameObject& right = Place("Cannon", {0, 5});
    SetKeys(right, {{"shoot_rate", "2", KeyValue::ValueTypes::Float}});
    engine::GameObject& left = Place("Cannon", {0, 10});
    SetKeys(left, {{"shoot_rate", "2", KeyValue::ValueTypes::Float}, {"facing_right", "False", KeyValue::ValueTypes::Boolean}});
    // A rate of 2 shots a second gives an interval of 1 / 2 = 0.5 s. At 0.45 s neither cannon has
    // fired; the next 0.1 s carries both past 0.5 s.
    Step(Frames(0.45f));
    EXPECT_EQ(Bullets(), 0) << "the first shot comes 1 / rate after the start";
    Step(Frames(0.1f));
    ASSERT_EQ(Bullets(), 2);
    for (auto* bullet : engine::FindObjectsOfType<Game::Gameplay::Common::Bullet>()) {
        // Bullets fly level, so height tells whose they are: the right-facing cannon stands at y
        // 5, the left-facing one at y 10, and 7 lies between them.
        const bool fromLeft = bullet->transform().position().y > 7;
        EXPECT_FLOAT_EQ(bullet->Rigidbody()->velocity().x, fromLeft ? -5.0f : 5.0f);
    }
    // Facing left is done by mirroring the whole object, not only by turning the shot.
    EXPECT_EQ(left.transform().localScale().x, -1);

    // Something solid at the muzzle: no shot, but the timer still restarts.
    for (auto* b : engine::FindObjectsOfType<Game::Gameplay::Common::Bullet>()) engine::Destroy(&b->gameObject());
    // One tile in column 1 with its top at 5.5 stands in front of the cannon at y 5. The cannon at
    // y 10 fires towards negative x and stays open.
    Tiles(1, 1, 5.5f);
    // Brings the clock to about 1.05 s, just past the second interval at 1.0 s, so each cannon
    // gets exactly one more turn. The earlier bullets were destroyed above, which leaves only new
    // ones to count.
    Step(Frames(0.5f));
    EXPECT_EQ(Bullets(), 1) << "only the open cannon fired";
}

TEST_F(DamageTest, ACannonWithoutAPositiveRateHoldsFireAndWarnsOnce) {
    engine::LogCapture log;
    // Neither rate gives a usable interval: 1 / 0 has no finite value and 1 / -1 is negative.
    for (const char* rate : {"0", "-1"}) {
        engine::GameObject& cannon = Place("Cannon", {0, 0});
        SetKeys(cannon, {{"shoot_rate", rate, KeyValue::ValueTypes::Float}});
    }
    Step(Frames(3));
    EXPECT_EQ(Bullets(), 0);
    // Two cannons ran for three seconds, so a count of 2 also shows that the warning is not
    // repeated frame after frame.
    EXPECT_EQ(log.Count("the cannon holds fire"), 2u) << "one warning per cannon";

    // A rate that is not a number warns once, naming the key, and the cannon fires at its default.
    log.Clear();
    engine::GameObject& odd = Place("Cannon", {0, 20});
    SetKeys(odd, {{"shoot_rate", "fast", KeyValue::ValueTypes::Float}});
    // No valid rate was given, so the shot within 1.1 s comes from the component's own default.
    // The two earlier cannons still hold fire and add nothing to the count.
    Step(Frames(1.1f));
    EXPECT_EQ(log.Count("\"shoot_rate\""), 1u);
    EXPECT_EQ(Bullets(), 1);
}

TEST_F(DamageTest, BulletsHurtInPlayAndOnlyVanishInTheEditor) {
    // Both passes run in one scene with the same layout, and only the editor flag differs. The
    // flag is set before the cannon is placed.
    for (bool editor : {true, false}) {
        SCOPED_TRACE(editor);
        MapEditorController::IsActive = editor;
        Box& target = Victim({3, 0});
        engine::GameObject& cannon = Place("Cannon", {0, 0});
        SetKeys(cannon, {{"shoot_rate", "1", KeyValue::ValueTypes::Float}});
        Step(Frames(1) + 1);
        ASSERT_EQ(Bullets(), 1) << "the cannon fires in the editor too";
        // At 5 units a second a bullet covers 3.5 units in 0.7 s, while the near edge of the
        // target is at 3 - 0.25 = 2.75. It therefore reaches the target in both passes, and a
        // missing hit in the editor is not a bullet that fell short.
        Step(Frames(0.7f));
        EXPECT_EQ(target.hits.size(), editor ? 0u : 1u);
        engine::Destroy(&cannon);
        engine::Destroy(&target.gameObject());
        for (auto* b : engine::FindObjectsOfType<Game::Gameplay::Common::Bullet>()) engine::Destroy(&b->gameObject());
        // Lets the destroyed objects go before the next pass counts bullets again.
        Step();
    }
}

TEST_F(DamageTest, AnExplosionHitsOncePerColliderTellsTheWorldAndGoes) {
    Explosions heard;
    WorldSimulation::RegisterListener<ExplosionWorldEvent>(&heard);
    // Two colliders on one object: the blast does not merge them, so the crate takes 10 twice. The
    // box at x 10 is out of reach.
    Box& crate = Victim({1, 0}, 2);
    Box& far = Victim({10, 0});
    engine::GameObject& blast = Place("Explosion", {0, 0});
    // Follows the object's lifetime, so the test can ask whether it still exists after it has
    // removed itself; the plain reference must not be used by then.
    engine::Ref<engine::GameObject> held(&blast);
    Step();
    EXPECT_EQ(crate.hits, (std::vector<std::pair<int, DamageSources>>{{10, DamageSources::Explosion}, {10, DamageSources::Explosion}}));
    EXPECT_TRUE(far.hits.empty());
    ASSERT_EQ(heard.at.size(), 1u);
    EXPECT_EQ(heard.at[0], (engine::Vec3{0, 0, 0}));
    Step(Frames(2));
    EXPECT_FALSE(held) << "the explosion removes itself";
}

// The limit is inclusive: 5 hurts and 4.99 does not. The test leaves the limit at the component's
// default and sets only the body.
TEST_F(DamageTest, AThrownObjectHurtsFromItsMinimumSpeedOn) {
    const struct {
        float speed;
        size_t hits;
    } cases[] = {{5, 1}, {4.99f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.speed);
        auto& thrown = engine::GameObject::Create("thrown");
        auto& body = thrown.AddComponent<engine::Rigidbody2D>();
        body.SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto& damage = thrown.AddComponent<Game::Gameplay::Common::DealDamageOnCertainSpeed>();
        enginetest::SetFields(damage, R"({"_rigidbody": "#body"})", {{"body", &body}});
        // Thrown downwards, so the velocity is (0, -5). The hit shows that the size of the
        // velocity counts, not its sign.
        body.SetVelocity({0, -c.speed});
        Step();
        Box& enemy = Victim({20, 20});
        enemy.gameObject().SetTag("Enemy");
        // Called directly rather than through a physics contact, so the handler runs once for each
        // case, at a known speed.
        damage.OnTriggerEnter2D(*enemy.GetComponent<engine::BoxCollider2D>());
        EXPECT_EQ(enemy.hits.size(), c.hits);
        engine::DestroyImmediate(&thrown);
    }
}

TEST_F(DamageTest, PhysicsDamageWithoutSomethingToHurtIsAnError) {
    engine::LogCapture log;
    auto& crate = engine::GameObject::Create("Crate");
    crate.AddComponent<Game::Gameplay::Common::GetPhysicsDamage>();
    // No Step comes first: the search for something to hurt has already run by the time
    // AddComponent returns.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "couldn't find implementation of IKillable attached to this game object: Crate"));
}

TEST_F(DamageTest, TheKnockBackForceInEveryMode) {
    using Modes = PlayerKnockBack::KnockBackModes;
    // The hazard sits at the origin, so the player's position is also the offset from the pivot,
    // and the strength is 15. For (-3, 4) the length is 5, the direction (-0.6, 0.8) and the force
    // (-9, 12). Four directions keep only the larger axis: (-3, 1) becomes (-15, 0). A zero offset
    // gives zero force rather than a division by zero. Disabled still returns a force from
    // GetForce, so a caller has to check the mode itself.
    const struct {
        const char* mode;
        engine::Vec2 player, expected;
    } cases[] = {
        {"FixedDirection", {-3, 0}, {0, 15}},
        {"RelativeToPivot", {-3, 4}, {-9, 12}},
        {"RelativeToPivot", {0, 0}, {0, 0}},
        {"Disabled", {0, -2}, {0, -15}},
        {"RelativeToPivotFourDirections", {-3, 1}, {-15, 0}},
        {"RelativeToPivotFourDirections", {3, 1}, {15, 0}},
        {"RelativeToPivotFourDirections", {1, -3}, {0, -15}},
        {"RelativeToPivotFourDirections", {1, 3}, {0, 15}},
    };
    auto& player = engine::GameObject::Create("player");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + std::to_string(c.player.x) + "," + std::to_string(c.player.y));
        auto& hazard = engine::GameObject::Create("hazard");
        auto& knock = hazard.AddComponent<PlayerKnockBack>();
        enginetest::SetFields(knock, std::string(R"({"_knockBackMode": ")") + c.mode + R"(", "_direction": [0, 1]})");
        player.transform().SetPosition({c.player.x, c.player.y, 0});
        const engine::Vec2 force = knock.GetForce(player.transform());
        EXPECT_NEAR(force.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(force.y, c.expected.y, 1e-4f);
        (void)Modes::Disabled;
    }
}

}  // namespace
}  // namespace levelobjectstest
