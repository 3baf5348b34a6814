// The hero's death animation and the rescue bubble, on the shipped hero and bubble templates.

#include <gtest/gtest.h>

#include <vector>

#include "HeroFixture.h"
#include "engine/di/Container.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "foundation/audio/AudioSourceRandomClip.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/characters/BubbleCharacter.h"
#include "hero/characters/IBubblesOwner.h"
#include "hero/woodhew/WoodhewDeathAnimation.h"

namespace herotest {
namespace {

using Game::Gameplay::Characters::BubbleCharacter;
using Game::Gameplay::Characters::DamageSources;
using Game::Gameplay::Characters::Woodhew::WoodhewDeathAnimation;

class HeroDeathTest : public HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
    }
};

TEST_F(HeroDeathTest, TheDeathStopsTheHeroGrowsRisesAndFallsOffTheScreen) {
    auto& hero = Hero("Woodhew", {0, 0});
    auto* death = hero.GetComponent<WoodhewDeathAnimation>();
    ASSERT_NE(death, nullptr);
    int completed = 0;
    // A counter rather than a flag, so that a second completion would show up in the final check.
    death->Play([&] { ++completed; });

    EXPECT_FALSE(hero.enabled());
    for (auto* collider : hero.gameObject().GetComponentsInChildren<engine::Collider2D>(true))
        EXPECT_FALSE(collider->enabled()) << collider->gameObject().name();
    EXPECT_TRUE(hero.AudioSources().Death->IsPlaying());
    auto playing = hero.Animator()->Animator()->GetCurrentPlaybackContext();
    ASSERT_TRUE(playing);
    EXPECT_EQ(playing->Clip->name(), "Death");

    std::vector<float> y;
    int completedAt = -1;
    // The course is 18 frames up, 12 at the top and 24 down, ending at frame 54 (0.9 s). Sampling
    // goes on to frame 72 to see that the hero stays at -20 and that the callback does not run
    // again.
    for (int frame = 1; frame <= Frames(1.2f); ++frame) {
        Step();
        // The first entry is the height after frame 1, so y[n] holds the height after n + 1
        // frames. The bounds below leave room for that one frame.
        y.push_back(hero.transform().position().y);
        if (completed && completedAt < 0) completedAt = frame;
        if (frame == Frames(0.2f)) {
            EXPECT_FLOAT_EQ(hero.transform().localScale().x, 1.5f);
        }
    }
    const int top = Frames(0.3f);
    EXPECT_NEAR(y[top], 2.5f, 0.01f) << "2.5 up in 0.3 s";
    // At half time an out-quadratic rise has reached 0.75 x 2.5 = 1.875, while a linear one would
    // be at 1.25; the bound of 1.8 separates the two.
    EXPECT_GT(y[Frames(0.15f)], 1.8f) << "out-quadratic: three quarters of the rise at half time";
    EXPECT_NEAR(y[Frames(0.45f)], 2.5f, 0.01f) << "0.2 s at the top";
    // Half-way through the fall an in-quadratic ease has dropped a quarter of the way (-3.1),
    // a linear one half (-8.75).
    EXPECT_GT(y[Frames(0.7f)], -5.0f);
    EXPECT_LT(y[Frames(0.7f)], -1.5f);
    EXPECT_FLOAT_EQ(y.back(), -20);
    EXPECT_EQ(completed, 1);
    EXPECT_NEAR(completedAt, Frames(0.9f), 2);
}

TEST_F(HeroDeathTest, AHeroDestroyedWhileDyingNeverCompletes) {
    auto& hero = Hero("Bear", {0, 0});
    int completed = 0;
    hero.GetComponent<WoodhewDeathAnimation>()->Play([&] { ++completed; });
    // 24 frames in, the hero is waiting at the top. The 60 frames after its destruction run well
    // past frame 54, where the callback would have been due.
    Step(Frames(0.4f));
    engine::DestroyImmediate(&hero.gameObject());
    Step(Frames(1));
    EXPECT_EQ(completed, 0);
}

// The flow's side of a bubble: what it removed and whom it dropped.
struct Owner : Game::Gameplay::Characters::IBubblesOwner {
    std::vector<BubbleCharacter*> destroyed;
    // Uses the deferred Destroy, because the bubble asks for its removal from inside its own code
    // and must outlive the call. The recorded pointers serve for comparison and should not be
    // dereferenced after the next step.
    void DestroyBubble(BubbleCharacter* bubble) override {
        destroyed.push_back(bubble);
        engine::Destroy(&bubble->gameObject());
    }
};
struct Connection : Game::Gameplay::Characters::ISecondPlayerConnection {
    int disconnects = 0;
    void DisconnectSecondPlayer() override { ++disconnects; }
};

// Adds the dependency injection a bubble needs. The container is bound to members of the fixture,
// which outlive TearDown, so the bindings stay valid while the engine shuts down.
class BubbleTest : public HeroDeathTest {
protected:
    void SetUp() override {
        HeroDeathTest::SetUp();
        container.Bind<Game::Gameplay::Characters::IBubblesOwner>().FromInstance(&owner);
        container.Bind<Game::Gameplay::Characters::ISecondPlayerConnection>().FromInstance(&connection);
    }
    // Builds a bubble in the order it relies on: copy, inject, choose the player, set the target.
    // All of this comes before the first Step, so no frame runs with a dependency or the target
    // missing.
    BubbleCharacter& Bubble(bool main, engine::Transform* target) {
        const engine::GameObject* templ = engine::Content::LoadTemplate("Templates/Bubble.template.json");
        EXPECT_NE(templ, nullptr);
        engine::GameObject& copy = engine::Instantiate(*templ);
        container.InjectGameObject(copy);
        auto* bubble = copy.GetComponent<BubbleCharacter>();
        bubble->SetPlayer(main);
        bubble->SetTargetToFollow(target);
        return *bubble;
    }
    engine::Transform& Target(engine::Vec3 at) {
        auto& go = engine::GameObject::Create("survivor");
        go.transform().SetPosition(at);
        return go.transform();
    }
    Owner owner;
    Connection connection;
    engine::di::Container container;
};

TEST_F(BubbleTest, ShowsItsHeroAndFloatsAfterTheSurvivor) {
    auto& survivor = Target({10, 0, 5});
    auto& main = Bubble(true, &survivor);
    auto& second = Bubble(false, &survivor);
    auto* picture = main.GetComponentInChildren<engine::render::SpriteRenderer>();
    EXPECT_EQ(picture->sprite()->name(), "bubble_woodhew");
    EXPECT_EQ(second.GetComponentInChildren<engine::render::SpriteRenderer>()->sprite()->name(), "bubble_bear");
    EXPECT_TRUE(main.IsMainPlayer());
    EXPECT_FALSE(second.IsMainPlayer());
    EXPECT_FALSE(main.Alive());

    Step();
    // The bubble heads for a point 1.4 to the right of the survivor and 1.5 above, here (11.4,
    // 1.5). With f = 3 / 60 = 0.05 the first frame takes it from 0 to x = 0.57 and y = 0.075.
    const float f = 3 * kFrame;
    EXPECT_NEAR(main.transform().position().x, 11.4f * f, 1e-4f) << "3 x frame time of the way each frame";
    EXPECT_NEAR(main.transform().position().y, 1.5f * f, 1e-4f);
    EXPECT_FLOAT_EQ(main.transform().position().z, 0) << "z goes to 0, not to the survivor's";
    survivor.SetPosition({-4, 2, 5});
    // Each frame leaves 0.95 of the distance, so after 240 frames only a few millionths remain,
    // far below the tolerance of 0.01. The goal has moved to (-4 + 1.4, 2 + 1.5).
    Step(Frames(4));
    EXPECT_NEAR(main.transform().position().x, -2.6f, 0.01f);
    EXPECT_NEAR(main.transform().position().y, 3.5f, 0.01f);
}

TEST_F(BubbleTest, OnlyThePunchOrTheAxePopsItAndOnlyOnce) {
    auto& survivor = Target({0, 0, 0});
    auto& bubble = Bubble(false, &survivor);
    int popped = 0;
    bubble.SetDestroyedCallback([&] { ++popped; });
    // Walks through the source values from 0 to WorldElectricity. A source added after that one
    // would not be covered until the bound is moved.
    for (int s = 0; s <= static_cast<int>(DamageSources::WorldElectricity); ++s) {
        const auto source = static_cast<DamageSources>(s);
        if (source == DamageSources::WoodhewAttack || source == DamageSources::WoodhewAxe) continue;
        EXPECT_FALSE(bubble.TakeDamage(99999, source, nullptr)) << s;
    }
    EXPECT_EQ(popped, 0);
    EXPECT_TRUE(owner.destroyed.empty());

    EXPECT_TRUE(bubble.TakeDamage(1, DamageSources::WoodhewAttack, &survivor));
    // No Step lies between the two hits, so the bubble still exists although its owner has been
    // told to remove it. It has to refuse the second hit itself.
    EXPECT_FALSE(bubble.TakeDamage(1, DamageSources::WoodhewAxe, &survivor)) << "the axe in the same frame";
    EXPECT_EQ(popped, 1);
    EXPECT_EQ(owner.destroyed.size(), 1u);
    bubble.Heal(5);
    Step();
    EXPECT_EQ(engine::FindObjectOfType<BubbleCharacter>(), nullptr);

    auto& axed = Bubble(true, &survivor);
    EXPECT_TRUE(axed.TakeDamage(1, DamageSources::WoodhewAxe, nullptr)) << "no callback given";
}

TEST_F(BubbleTest, TheSecondPlayersBubbleGivesUpAfter15sTheMainPlayersWaits) {
    auto& survivor = Target({0, 0, 0});
    auto& second = Bubble(false, &survivor);
    auto& main = Bubble(true, &survivor);
    int popped = 0;
    second.SetDestroyedCallback([&] { ++popped; });
    // 894 frames, just short of the 900 that make 15 s; the next 12 frames cross the limit.
    Step(Frames(14.9f));
    EXPECT_EQ(connection.disconnects, 0);
    Step(Frames(0.2f));
    EXPECT_EQ(connection.disconnects, 1);
    ASSERT_EQ(owner.destroyed.size(), 1u);
    EXPECT_EQ(owner.destroyed[0], &second);
    EXPECT_EQ(popped, 0) << "giving up is not a pop";
    // Ten more seconds check that giving up happens once, and that the main player's bubble is
    // still there about 25 s after it was made.
    Step(Frames(10));
    EXPECT_EQ(connection.disconnects, 1);
    EXPECT_EQ(owner.destroyed.size(), 1u);
    EXPECT_TRUE(main.isActiveAndEnabled());
}

TEST_F(BubbleTest, ABubbleWhoseSurvivorIsGoneIsRemoved) {
    auto& survivor = Target({0, 0, 0});
    auto& bubble = Bubble(false, &survivor);
    Step();
    // Destroyed at once, so the bubble finds its target gone in the very next frame. It then goes
    // to the owner without the disconnect that the 15 s limit brings.
    engine::DestroyImmediate(&survivor.gameObject());
    Step();
    ASSERT_EQ(owner.destroyed.size(), 1u);
    EXPECT_EQ(owner.destroyed[0], &bubble);
    EXPECT_EQ(connection.disconnects, 0);
    Step(2);
    EXPECT_EQ(owner.destroyed.size(), 1u);
}

}  // namespace
}  // namespace herotest
