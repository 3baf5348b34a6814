// KillWhenOutsideCameraView: the first grace, the time out of view after being seen, and a dead
// object left alone.

#include <vector>

#include "engine/core/DesignerFields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderFixture.h"
#include "hero/characters/IKillable.h"
#include "hero/characters/KillWhenOutsideCameraView.h"

namespace herotest {
namespace {

using Game::Gameplay::Characters::DamageSources;
using Game::Gameplay::Characters::IKillable;
using Game::Gameplay::Characters::Woodhew::KillWhenOutsideCameraView;

class Victim : public engine::Behaviour, public IKillable {
public:
    struct Hit {
        int amount;
        DamageSources source;
        engine::Transform* aggressor;
    };
    std::vector<Hit> hits;
    bool alive = true;
    bool Alive() const override { return alive; }
    bool TakeDamage(int amount, DamageSources source, engine::Transform* aggressor) override {
        hits.push_back({amount, source, aggressor});
        alive = false;
        return true;
    }
    void Heal(int) override {}
};

class CharactersKillTest : public rendertest::RenderFixture {
protected:
    // A visible-sized sprite with a victim and the killer; the victim is added first so the
    // killer finds it when created.
    KillWhenOutsideCameraView& Make(engine::Vec3 position) {
        auto& sprite = AddSprite(MakeSprite(1, 1, {rendertest::kRed}), position, "victim");
        victim_ = &sprite.gameObject().AddComponent<Victim>();
        auto& killer = sprite.gameObject().AddComponent<KillWhenOutsideCameraView>();
        enginetest::SetFields(killer, R"({"_spriteRenderer": "#sr"})", {{"sr", &sprite}});
        return killer;
    }
    // Frames of 0.02 s until the victim is hit, up to a limit.
    int FramesUntilHit(int limit = 1000) {
        int frames = 0;
        while (victim_->hits.empty() && frames < limit) {
            Step();
            ++frames;
        }
        return frames;
    }
    Victim* victim_ = nullptr;
};

TEST_F(CharactersKillTest, NeverSeenDiesFourSecondsAfterCreation) {
    AddCamera();
    auto& killer = Make({30, 0, 0});
    EXPECT_NEAR(FramesUntilHit() * 0.02f, 4.0f, 0.021f);
    ASSERT_EQ(victim_->hits.size(), 1u);
    EXPECT_EQ(victim_->hits[0].amount, 9999999);
    EXPECT_EQ(victim_->hits[0].source, DamageSources::WorldInstantKill);
    EXPECT_EQ(victim_->hits[0].aggressor, &killer.transform());
}

TEST_F(CharactersKillTest, SeenThenHiddenDiesTwoSecondsAfterLeavingTheView) {
    AddCamera();
    auto& killer = Make({0, 0, 0});
    Step(300);  // 6 s in view: never killed
    EXPECT_TRUE(victim_->hits.empty());
    killer.transform().SetPosition({30, 0, 0});
    // The frame that moves it out still counts as seen (the renderer reports the last drawn frame).
    EXPECT_NEAR(FramesUntilHit() * 0.02f, 2.0f, 0.05f);
}

TEST_F(CharactersKillTest, ADeadObjectIsLeftAlone) {
    AddCamera();
    Make({30, 0, 0});
    victim_->alive = false;
    Step(300);
    EXPECT_TRUE(victim_->hits.empty());
}

TEST_F(CharactersKillTest, WithoutAKillableItDoesNothing) {
    auto& sprite = AddSprite(MakeSprite(1, 1, {rendertest::kRed}), {30, 0, 0}, "prop");
    auto& killer = sprite.gameObject().AddComponent<KillWhenOutsideCameraView>();
    Step(300);
    EXPECT_FLOAT_EQ(killer.KillTimer(), KillWhenOutsideCameraView::kFirstGrace);
}

// Content and hit logs name the sources; names and numbers must agree with the enum.
TEST(CharactersDamageSourcesTest, ContentNamesMatchTheValues) {
    const std::pair<const char*, DamageSources> cases[] = {
        {"Unknown", DamageSources::Unknown},
        {"WoodhewAttack", DamageSources::WoodhewAttack},
        {"WoodhewAxe", DamageSources::WoodhewAxe},
        {"WoodhewJumpAttack", DamageSources::WoodhewJumpAttack},
        {"WoodhewJump", DamageSources::WoodhewJump},
        {"WoodhewDash", DamageSources::WoodhewDash},
        {"EnemyAttack", DamageSources::EnemyAttack},
        {"Bullet", DamageSources::Bullet},
        {"World", DamageSources::World},
        {"WorldInstantKill", DamageSources::WorldInstantKill},
        {"ThrownObject", DamageSources::ThrownObject},
        {"BulletTaser", DamageSources::BulletTaser},
        {"Water", DamageSources::Water},
        {"Explosion", DamageSources::Explosion},
        {"WorldElectricity", DamageSources::WorldElectricity},
    };
    const auto& info = engine::EnumInfo::Of<DamageSources>();
    EXPECT_EQ(info.fullName, "Game.Gameplay.Characters.DamageSources");
    ASSERT_EQ(info.values.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        int64_t value = -1;
        ASSERT_TRUE(info.ValueOf(cases[i].first, value)) << cases[i].first;
        EXPECT_EQ(value, static_cast<int64_t>(i)) << cases[i].first;
        EXPECT_EQ(static_cast<int64_t>(cases[i].second), static_cast<int64_t>(i)) << cases[i].first;
    }
}

}  // namespace
}  // namespace herotest
