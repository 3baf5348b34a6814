// The shipped lumberjack on the shipped platform templates: rising through a crumbling platform,
// landing on it, bouncing on trampolines, and setting off an A/B platform by standing on it.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "game/hero/HeroFixture.h"
#include "flow/properties/PrefabProperties.h"
#include "hero/CharacterController2d.h"
#include "hero/input/ICharacterInputMap.h"
#include "hero/input/PlayerCharacterInput.h"
#include "level_objects/platforms/MovingPlatformAB.h"
#include "level_objects/platforms/PlatformDestroyableOnEnter.h"

namespace herotest {
namespace {

using Game::Input::CharacterInputActions;

// The jump button as the test presses it; a press lasts its frame.
class JumpInput : public engine::Behaviour, public Game::Input::ICharacterInputMap {
public:
    // `held` stays as set until the test clears it, while `down` is cleared by LateUpdate, so code
    // that polls during Update sees the press in a single frame. GetButtonUp stays false, and a
    // release shows only as GetButton turning false.
    bool held = false, down = false;
    float HorizontalAxis() const override { return 0; }
    float VerticalAxis() const override { return 0; }
    bool GetButton(CharacterInputActions a) const override { return held && a == CharacterInputActions::Jump; }
    bool GetButtonDown(CharacterInputActions a) const override { return down && a == CharacterInputActions::Jump; }
    bool GetButtonUp(CharacterInputActions) const override { return false; }
    void LateUpdate() override { down = false; }
};
WOODHEW_TYPE(JumpInput, "Tests.Platforms.JumpInput") {}

class HeroOnPlatformsTest : public HeroFixture {
protected:
    // Plain pointers to the hero and to the input on the same object; both are dead once that
    // object is destroyed.
    struct Runner {
        WoodhewCharacterController* hero;
        JumpInput* input;
    };
    // Swaps the input inside the callback given to Hero. The shipped input is removed at once, so
    // JumpInput is the map left for the hero to find.
    Runner Spawn(Vec2 feet) {
        JumpInput* input = nullptr;
        auto& hero = Hero("Woodhew", feet, [&](engine::GameObject& h) {
            engine::DestroyImmediate(h.GetComponent<Game::Input::PlayerCharacterInput>());
            input = &h.AddComponent<JumpInput>();
        });
        hero.SetIsMainPlayer(true);
        return {&hero, input};
    }
    // A copy of a shipped template at a position, with some of its keys set.
    engine::GameObject& Place(const std::string& name, Vec2 at, const std::map<std::string, std::string>& keys) {
        const engine::GameObject* templ = engine::Content::LoadTemplate("Templates/" + name + ".template.json");
        EXPECT_NE(templ, nullptr);
        auto& copy = engine::Instantiate(*templ);
        copy.transform().SetPosition({at.x, at.y, 0});
        auto* bag = copy.GetComponent<Game::Gameplay::Common::PrefabProperties>();
        // The entry is used without a check, so each key must already exist in the template's bag.
        // Keys that are not named keep the template's values.
        for (const auto& [key, value] : keys) bag->GetEntry(key)->Value = value;
        return copy;
    }
    static void Jump(const Runner& r) { r.input->held = r.input->down = true; }
};

TEST_F(HeroOnPlatformsTest, RisingThroughACrumblingPlatformLeavesItLandingOnItBringsItDown) {
    using States = Game::Gameplay::Platforms::PlatformDestroyableOnEnter::States;
    Tiles(-3, 3, 0);
    auto& crumbling = Place("CrumblingPlatform", {0, 1}, {{"destroy_duration", "1"}, {"respawn_time", "2"}});
    auto* platform = crumbling.GetComponent<Game::Gameplay::Platforms::PlatformDestroyableOnEnter>();
    Runner r = Spawn({0, 0});
    // Lets the hero settle on the ground, since the jump has to start from there.
    Step(10);
    Jump(r);
    bool rose = false;
    // The landing counts only after the feet have been above 1.6, clear of the surface at 1.5.
    // Without `rose` the loop would end at once, because State.Below is already true on the
    // ground. The frame limit ends the loop if the hero never gets there, and the ASSERT after it
    // reports that.
    for (int i = 0; i < Frames(1.5f) && !(rose && r.hero->CharacterController()->State.Below); ++i) {
        Step();
        if (r.hero->Velocity().y > 0) {
            EXPECT_EQ(platform->State(), States::Idle) << "rising through it";
        }
        if (Feet(*r.hero).y > 1.6f) rose = true;
        // Lets go after the first frame, so the rise comes from a short press.
        r.input->held = false;
    }
    ASSERT_TRUE(rose);
    EXPECT_NEAR(Feet(*r.hero).y, 1.5f, 0.02f) << "standing on it";
    Step(2);
    EXPECT_EQ(platform->State(), States::Destroying);
    // destroy_duration is 1, so 1.1 s is just past the end of the crumbling.
    Step(Frames(1.1f));
    EXPECT_EQ(platform->State(), States::Respawning);
    Step(Frames(0.5f));
    EXPECT_NEAR(Feet(*r.hero).y, 0, 0.02f) << "fell through when it went";
    // About 0.1 s and 0.5 s of the respawn time have already gone; with these 2 s the total is
    // about 2.6 s, past respawn_time 2. The hero waits on the ground below and does not set the
    // platform off again.
    Step(Frames(2));
    EXPECT_EQ(platform->State(), States::Idle);
}

TEST_F(HeroOnPlatformsTest, TrampolinesBounceTheirHeightAndABadHeightBouncesNothing) {
    struct Case {
        const char* height;
        float apex;
    };
    // An apex of 0 marks the case in which no bounce is expected. bonus_height is set to 0 so that
    // the height key alone decides.
    for (const Case& c : {Case{"3", 3}, Case{"-3", 0}}) {
        SCOPED_TRACE(c.height);
        Tiles(-3, 3, 0);
        auto& trampoline = Place("Trampoline", {0, 0.5f}, {{"height", c.height}, {"bonus_height", "0"}});
        Runner r = Spawn({0, 1.5f});
        float top = -100;
        for (int i = 0; i < Frames(1.5f); ++i) {
            Step();
            // Checked in each frame because std::max(top, NaN) returns `top`: a position that
            // turned into NaN would never show in the highest point.
            ASSERT_TRUE(std::isfinite(Feet(*r.hero).y));
            top = std::max(top, Feet(*r.hero).y);
        }
        const float surface = 0.6f;  // the mat
        if (c.apex > 0) {
            // The hero is dropped from 1.5, only 0.9 above the mat, so a height near 3 can come
            // only from the bounce: feet at about 3.6.
            EXPECT_NEAR(top - surface, c.apex, 0.35f);
        } else {
            EXPECT_LT(Feet(*r.hero).y, surface + 0.05f);
        }
        // The next case builds its own ground, trampoline and hero in the same scene, so these
        // must be gone at once, tiles and their holders included.
        engine::DestroyImmediate(&trampoline);
        engine::DestroyImmediate(&r.hero->gameObject());
        for (auto* root : engine::SceneManager::Get().GetActiveScene()->GetRootGameObjects())
            if (root->name() == "tile" || root->name() == "holder") engine::DestroyImmediate(root);
    }
}

TEST_F(HeroOnPlatformsTest, StandingOnAPlatformThatWaitsForAPlayerSetsItOffAndItCarriesHim) {
    auto& ab = Place("MovingPlatformAB", {0, 1}, {{"offset_max_x", "3"}, {"must_be_activated", "true"},
                                                 {"activate_on_player_enter", "true"}, {"speed", "2"}});
    // The moving part is the template's first child, not its root, so the position has to be read
    // from there.
    auto* platform = ab.transform().GetChild(0)->gameObject().GetComponent<Game::Gameplay::Platforms::MovingPlatformAB>();
    ASSERT_NE(platform, nullptr);
    Runner r = Spawn({0, 2});
    // Time to fall from 2 onto the surface and touch it; until then must_be_activated keeps the
    // platform waiting.
    Step(Frames(0.5f));
    EXPECT_TRUE(r.hero->CharacterController()->State.Below);
    EXPECT_TRUE(platform->Activated()) << "the touch told it";
    Step(Frames(1));
    // At speed 2 the platform covers about 2 units in this second, plus what it gained after the
    // touch, and stays within offset_max_x 3. JumpInput gives no horizontal axis, so the hero's
    // sideways movement comes from being carried.
    EXPECT_GT(platform->transform().position().x, 1.5f);
    EXPECT_NEAR(Feet(*r.hero).x, platform->transform().position().x, 0.05f) << "carried";
}

}  // namespace
}  // namespace herotest
