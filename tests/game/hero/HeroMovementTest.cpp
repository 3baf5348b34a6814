// The shipped lumberjack on a few tiles, driven frame by frame by a scripted stick and buttons in
// place of the player's input adapter: jump buffer and coyote time, the double jump, ducking under
// a low ceiling, dropping through one-way floors, both dashes, gliding, knock-back, and the second
// hero's death out of view.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "HeroFixture.h"
#include "engine/di/Container.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/core/DesignerFields.h"
#include "engine/render/Camera.h"
#include "foundation/effects/PlaySpritesFramesEffectAndDestroy.h"
#include "hero/input/ICharacterInputMap.h"
#include "hero/input/PlayerCharacterInput.h"
#include "hero/woodhew/ICameraShake.h"
#include "hero/woodhew/WoodhewGroundDashHit.h"
#include "hero/woodhew/carrying/WoodhewAxeThrow.h"

namespace herotest {
namespace {

using Game::Input::CharacterInputActions;

// Stick and buttons set by the test; a press or release lasts the frame it was made for.
class ScriptedInput : public engine::Behaviour, public Game::Input::ICharacterInputMap {
public:
    float horizontal = 0, vertical = 0;

    void Press(CharacterInputActions a) { held_[I(a)] = down_[I(a)] = true; }
    void Release(CharacterInputActions a) { held_[I(a)] = false, up_[I(a)] = true; }

    float HorizontalAxis() const override { return horizontal; }
    float VerticalAxis() const override { return vertical; }
    bool GetButton(CharacterInputActions a) const override { return held_[I(a)]; }
    bool GetButtonDown(CharacterInputActions a) const override { return down_[I(a)]; }
    bool GetButtonUp(CharacterInputActions a) const override { return up_[I(a)]; }
    void LateUpdate() override { down_ = up_ = {}; }

private:
    static size_t I(CharacterInputActions a) { return static_cast<size_t>(a); }
    std::array<bool, 4> held_{}, down_{}, up_{};
};

WOODHEW_TYPE(ScriptedInput, "Tests.Hero.ScriptedInput") {}

class RecordedShake : public Game::Gameplay::Characters::Woodhew::ICameraShake {
public:
    void Shake(float duration, float power) override { calls.push_back({duration, power}); }
    std::vector<Vec2> calls;
};

class DashHits : public Game::Gameplay::WorldEvents::IWorldEventListener {
public:
    void ProcessEvent(Game::Gameplay::WorldEvents::IWorldEvent& e) override {
        if (auto* hit = dynamic_cast<Game::Gameplay::WorldEvents::Events::WoodhewGroundDashHit*>(&e))
            positions.push_back(hit->Position());
    }
    std::vector<Vec2> positions;
};

constexpr auto kJump = CharacterInputActions::Jump;
constexpr auto kAttack = CharacterInputActions::Attack;

class HeroMovementTest : public HeroFixture {
protected:
    struct Runner {
        WoodhewCharacterController* hero;
        ScriptedInput* input;
    };

    // The lumberjack with the scripted input; the main player unless told otherwise.
    Runner Spawn(Vec2 feet, bool mainPlayer = true) {
        ScriptedInput* input = nullptr;
        auto& hero = Hero("Woodhew", feet, [&](engine::GameObject& h) {
            auto* adapter = h.GetComponent<Game::Input::PlayerCharacterInput>();
            ASSERT_NE(adapter, nullptr);
            engine::DestroyImmediate(adapter);
            input = &h.AddComponent<ScriptedInput>();
        });
        hero.SetIsMainPlayer(mainPlayer);
        return {&hero, input};
    }
    // Steps until the hero stands on something (at most 3 s); false when it never did.
    bool Land(const Runner& r) {
        for (int i = 0; i < Frames(3); ++i) {
            Step();
            if (r.hero->CharacterController()->State.Below) return true;
        }
        return false;
    }
};

TEST_F(HeroMovementTest, AJumpPressedJustBeforeLandingIsTakenOnLanding) {
    // A first run finds the landing frame of a fall from 3 units; in a second, fresh world two
    // heroes fall the same way and press Jump 4 and 9 frames before it (the buffer holds 0.1 s).
    Tiles(-2, 2, 0);
    Runner probe = Spawn({0, 3});
    int landing = 0;
    for (; landing < Frames(3) && !probe.hero->CharacterController()->State.Below; ++landing) Step();
    ASSERT_GT(landing, 10);
    TearDown();
    SetUp();

    Tiles(-2, 2, 0);
    Tiles(8, 12, 0);
    Runner early = Spawn({0, 3}), tooEarly = Spawn({10, 3});
    float earlyTop = 0, tooEarlyTop = 0;
    for (int frame = 0; frame < landing + Frames(0.6f); ++frame) {
        if (frame == landing - 4) early.input->Press(kJump);
        if (frame == landing - 9) tooEarly.input->Press(kJump);
        Step();
        if (frame > landing) {
            earlyTop = std::max(earlyTop, Feet(*early.hero).y);
            tooEarlyTop = std::max(tooEarlyTop, Feet(*tooEarly.hero).y);
        }
    }
    EXPECT_NEAR(earlyTop, 2, 0.2f) << "a full jump after the landing";
    EXPECT_LT(tooEarlyTop, 0.1f) << "the press ran out before the landing";
}

TEST_F(HeroMovementTest, CoyoteTimeAndTheDoubleJump) {
    // Walking right off a ledge at x = 0.5; Jump pressed some frames after leaving the ground.
    struct Case {
        const char* what;
        int framesAfterLeaving;
        bool jumps;
    };
    const Case cases[] = {{"0.1 s after leaving: a full jump", 6, true},
                          {"0.18 s after leaving: still a full jump", 11, true},
                          {"0.25 s after leaving: too late, and no double jump without a jump", 15, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Tiles(-6, 0, 0);
        Tiles(-6, 12, -8);
        Runner r = Spawn({-3, 0.5f});
        ASSERT_TRUE(Land(r));
        r.input->horizontal = 1;
        int sinceLeaving = -1;
        float rise = 0;
        for (int i = 0; i < Frames(1.5f) && sinceLeaving < 40; ++i) {
            Step();
            if (sinceLeaving < 0 && !r.hero->CharacterController()->State.Below) sinceLeaving = 0;
            if (sinceLeaving < 0) continue;
            ++sinceLeaving;
            if (sinceLeaving == c.framesAfterLeaving) r.input->Press(kJump);
            if (sinceLeaving == c.framesAfterLeaving + 1) rise = r.hero->Velocity().y;
        }
        if (c.jumps) {
            EXPECT_NEAR(rise, std::sqrt(2 * 2 * 50.0f), 0.01f);
            // One double jump remains after a coyote jump.
            r.input->Press(kJump);
            Step();
            EXPECT_GT(r.hero->Velocity().y, 13);
            Step(Frames(0.2f));
            r.input->Press(kJump);
            Step();
            EXPECT_LT(r.hero->Velocity().y, 13) << "only one double jump";
        } else {
            EXPECT_LT(rise, 0);
        }
    }
}

TEST_F(HeroMovementTest, TheDoubleJumpReachesAThreeTileLedge) {
    Tiles(-3, 2, 0);
    for (int top = 1; top <= 3; ++top) Tiles(3, 20, static_cast<float>(top));
    Runner r = Spawn({0, 0.5f});
    ASSERT_TRUE(Land(r));
    r.input->Press(kJump);
    Step(Frames(0.25f));
    r.input->Press(kJump);
    r.input->horizontal = 1;
    Step();
    r.input->Release(kJump);
    Step(Frames(1.2f));
    EXPECT_NEAR(Feet(*r.hero).y, 3, 0.05f) << "standing on the ledge";
    EXPECT_GT(Feet(*r.hero).x, 3);
}

TEST_F(HeroMovementTest, DuckAndJumpDropsThroughAOneWayFloorButNotThroughSolidGround) {
    // A thin board and a one-way floor as thick as a tile (as tile maps build them): the 0.2 s of
    // a drop do not clear the tile, and the fall goes on through it all the same.
    Tiles(-3, 3, 0);
    OneWayFloor(-2, 2, 3);
    Tiles(7, 13, 0);
    Tiles(8, 12, 3, kOneWayLayer);
    Tiles(20, 26, 0);
    Runner onBoard = Spawn({0, 3.5f}), onTile = Spawn({10, 3.5f}), onGround = Spawn({23, 0.5f});
    const Runner all[] = {onBoard, onTile, onGround};
    for (const Runner& r : all) ASSERT_TRUE(Land(r));
    ASSERT_NEAR(Feet(*onTile.hero).y, 3, 0.05f);
    for (const Runner& r : all) r.input->vertical = -1;
    Step(2);
    EXPECT_TRUE(onTile.hero->Ducking());
    // Jump stays held: the glide that follows slows the fall but the drop still gets through.
    for (const Runner& r : all) r.input->Press(kJump);
    Step();
    // The buffered press is spent by the drop: standing up at once does not jump.
    for (const Runner& r : all) r.input->vertical = 0;
    Step(Frames(1.5f));
    EXPECT_NEAR(Feet(*onBoard.hero).y, 0, 0.05f) << "fell through the board";
    EXPECT_NEAR(Feet(*onTile.hero).y, 0, 0.05f) << "fell through the tile";
    EXPECT_NEAR(Feet(*onGround.hero).y, 0, 0.05f) << "stayed on solid ground";
    EXPECT_FALSE(onGround.hero->Ducking());
}

TEST_F(HeroMovementTest, AJumpUpThroughAOneWayFloorLandsOnlyOnceAboveIt) {
    // A floor whose top is just above the jump's height: the feet never clear it, and the hero
    // falls back through instead of being lifted onto it.
    Tiles(-3, 3, 0);
    Tiles(-2, 2, 2.3f, kOneWayLayer);
    Runner r = Spawn({0, 0.5f});
    ASSERT_TRUE(Land(r));
    r.input->Press(kJump);
    Step();
    r.input->Release(kJump);
    Step(Frames(1.5f));
    EXPECT_NEAR(Feet(*r.hero).y, 0, 0.05f);
}

TEST_F(HeroMovementTest, UnderALowCeilingTheHeroStaysDuckedUntilThereIsRoom) {
    Tiles(-4, 8, 0);
    Tiles(2, 4, 2);  // ceiling from y = 1 to 2 over x 1.5 .. 4.5
    Runner r = Spawn({-2, 0.5f});
    ASSERT_TRUE(Land(r));
    auto* box = r.hero->CharacterController()->BoxCollider();
    const float standing = box->size().y;
    r.input->vertical = -1;
    Step(2);
    ASSERT_TRUE(r.hero->Ducking());
    EXPECT_LT(box->size().y, 1.0f) << "the duck collider fits under one tile";
    r.input->horizontal = 1;
    while (Feet(*r.hero).x < 3) Step();
    r.input->vertical = 0;
    r.input->horizontal = 0;
    Step(5);
    EXPECT_TRUE(r.hero->Ducking()) << "no room to stand";
    EXPECT_LT(box->size().y, 1.0f);
    r.input->horizontal = 1;
    while (Feet(*r.hero).x < 6) Step();
    Step(2);
    EXPECT_FALSE(r.hero->Ducking()) << "out from under the ceiling";
    EXPECT_EQ(box->size().y, standing);
}

TEST_F(HeroMovementTest, TheSidewaysDashRunsItsDistanceOncePerLandingAndEndsOnAnyContact) {
    Tiles(-10, 30, 0);
    Tiles(12, 12, 4);  // a wall in the air
    Tiles(12, 12, 5);
    Runner r = Spawn({0, 0.5f});
    ASSERT_TRUE(Land(r));
    r.input->Press(kJump);
    Step(Frames(0.15f));
    const Vec2 start = Feet(*r.hero);
    r.input->horizontal = 1;
    r.input->Press(kAttack);
    Step();
    ASSERT_TRUE(r.hero->DashingHorizontal());
    while (r.hero->DashingHorizontal()) Step();
    EXPECT_NEAR(Feet(*r.hero).x - start.x, 4 + 8 * kFrame, 0.3f) << "the dash distance";
    EXPECT_NEAR(Feet(*r.hero).y, start.y + 0, 0.35f) << "level while dashing";

    // Still in the air, holding Attack again: no second dash before a landing.
    r.input->Release(kAttack);
    Step();
    r.input->Press(kAttack);
    Step(3);
    EXPECT_FALSE(r.hero->DashingHorizontal());
    r.input->Release(kAttack);
    r.input->horizontal = 0;
    ASSERT_TRUE(Land(r));

    // Re-armed by the landing; this dash meets the wall and stops there.
    r.input->Press(kJump);
    Step(Frames(0.2f));
    r.input->horizontal = 1;
    r.input->Press(kAttack);
    Step();
    ASSERT_TRUE(r.hero->DashingHorizontal());
    Step(Frames(0.4f));
    EXPECT_FALSE(r.hero->DashingHorizontal());
    EXPECT_LT(Feet(*r.hero).x, 11.5f) << "stopped by the wall";
}

TEST_F(HeroMovementTest, TheDownwardDashLandsWithAShakeTheWorldEventAndTheGroundHitEffect) {
    Tiles(-3, 3, 0);
    Runner r = Spawn({0, 0.5f});
    RecordedShake shake;
    engine::di::Container container;
    container.Bind<Game::Gameplay::Characters::Woodhew::ICameraShake>().FromInstance(&shake);
    engine::di::Injector injector(container, "hero");
    r.hero->InjectDependencies(injector);
    DashHits hits;
    Game::Gameplay::WorldEvents::WorldSimulation::RegisterListener<Game::Gameplay::WorldEvents::Events::WoodhewGroundDashHit>(&hits);
    ASSERT_TRUE(Land(r));

    r.input->Press(kJump);
    Step(Frames(0.3f));
    r.input->vertical = -1;
    r.input->Press(kAttack);
    Step();
    ASSERT_TRUE(r.hero->DashingDown());
    const float from = Feet(*r.hero).y;
    Step();
    EXPECT_NEAR(from - Feet(*r.hero).y, 12 * kFrame, 1e-3f) << "the dash speed";
    while (r.hero->DashingDown()) Step();
    EXPECT_NEAR(Feet(*r.hero).y, 0, 0.05f);
    ASSERT_EQ(hits.positions.size(), 1u);
    EXPECT_NEAR(hits.positions[0].y, 0, 0.05f);
    ASSERT_EQ(shake.calls.size(), 1u);
    EXPECT_FLOAT_EQ(shake.calls[0].x, 0.1f);
    EXPECT_FLOAT_EQ(shake.calls[0].y, 1.25f);
    EXPECT_NE(engine::FindObjectOfType<Game::Graphics::PlaySpritesFramesEffectAndDestroy>(), nullptr) << "the ground-hit effect";
    Game::Gameplay::WorldEvents::WorldSimulation::UnRegisterListener<Game::Gameplay::WorldEvents::Events::WoodhewGroundDashHit>(&hits);
}

TEST_F(HeroMovementTest, KnockBackEndsADashAndBlocksDashesForHalfASecond) {
    Tiles(-20, 20, 0);
    Runner r = Spawn({0, 0.5f});
    ASSERT_TRUE(Land(r));
    r.input->Press(kJump);
    Step(Frames(0.1f));
    r.input->horizontal = 1;
    r.input->Press(kAttack);
    Step();
    ASSERT_TRUE(r.hero->DashingHorizontal());
    r.hero->KnockBack({-3, 12});
    EXPECT_FALSE(r.hero->DashingHorizontal());
    EXPECT_EQ(r.hero->Velocity().y, 12);
    r.input->horizontal = 0;
    r.input->vertical = -1;  // the downward dash needs no re-arming: only the block holds it
    Step(Frames(0.4f));
    EXPECT_FALSE(r.hero->DashingDown()) << "blocked";
    Step(Frames(0.15f));
    EXPECT_TRUE(r.hero->DashingDown()) << "free again after 0.5 s";
}

TEST_F(HeroMovementTest, GlidingHoldsTheFallOnlyWithTheAxeInHand) {
    Tiles(-3, 3, 0);
    Tiles(7, 13, 0);
    Runner withAxe = Spawn({0, 0.5f}), axeAway = Spawn({10, 0.5f});
    auto& axe = engine::GameObject::Create("axe");
    enginetest::SetFields(*axeAway.hero->gameObject().GetComponent<Game::Gameplay::Characters::Woodhew::WoodhewAxeThrow>(),
                          R"({"_axeThrowable": "#axe"})", {{"axe", &axe}});
    ASSERT_TRUE(Land(withAxe));
    ASSERT_TRUE(Land(axeAway));
    for (Runner r : {withAxe, axeAway}) r.input->Press(kJump);
    Step(Frames(0.45f));
    EXPECT_TRUE(withAxe.hero->SlowFalling());
    EXPECT_GE(withAxe.hero->Velocity().y, -4) << "the glide's fall speed";
    EXPECT_FALSE(axeAway.hero->SlowFalling());
    EXPECT_LT(axeAway.hero->Velocity().y, -4);
    withAxe.input->Release(kJump);
    Step();
    EXPECT_FALSE(withAxe.hero->SlowFalling());
}

TEST_F(HeroMovementTest, TheSecondHeroDiesThreeSecondsOutOfViewTheMainHeroDoesNot) {
    Tiles(-3, 3, 0);
    Tiles(37, 43, 0);
    Tiles(77, 83, 0);
    auto& camera = engine::GameObject::Create("Main Camera");
    camera.SetTag("MainCamera");
    camera.transform().SetPosition({40, 0, -10});
    camera.AddComponent<engine::render::Camera>().SetOrthographicSize(5.625f);
    Runner main = Spawn({0, 0.5f}, true), second = Spawn({80, 0.5f}, false), seen = Spawn({40, 0.5f}, false);
    Step(Frames(2.9f));
    EXPECT_TRUE(second.hero->Health()->Alive());
    Step(Frames(0.2f));
    EXPECT_FALSE(second.hero->Health()->Alive()) << "3 s out of view";
    Step(Frames(5));
    EXPECT_TRUE(main.hero->Health()->Alive());
    EXPECT_TRUE(seen.hero->Health()->Alive()) << "in view the timer starts over";
}

}  // namespace
}  // namespace herotest
