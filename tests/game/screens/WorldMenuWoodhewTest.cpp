/*
 * Checks that a looping menu animation sets off its hit effects, wood chips and a pooled cut
 * effect, once per loop and only while the hero is in view. MakeHero wires the pool, the animator,
 * the particles and the hero together, and the tests then step the clip and count what has
 * started.
 */
#include <gtest/gtest.h>

#include "engine/core/DesignerFields.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFixture.h"
#include "foundation/effects/VfxPool.h"
#include "foundation/sprite_animation/SpriteRendererAnimatorSingleLooped.h"
#include "screens/menu_widgets/WorldMenuWoodhew.h"

namespace rendertest {
namespace {

class WorldMenuWoodhewTest : public RenderFixture {
protected:
    // The chopping hero at x with a four-frame clip, one frame a step; the hit comes after frame 1.
    void MakeHero(float x) {
        // Whether the hero is in view depends on this camera, so it has to exist before the clip
        // runs.
        AddCamera();
        auto* frame = MakeSprite(1, 1, {kRed});
        auto& pool = engine::GameObject::Create("Vfx", scene_).AddComponent<Game::Graphics::VfxPool>();
        // Two frames at one frame a second make a cut last far longer than the eight steps of a
        // test, so earlier cuts are still running when they are counted.
        enginetest::SetFields(pool, R"({"_pooledObjectsCount": 8,
            "_vfxInfos": [{"Key": "wood_cut", "Frames": ["#f", "#f"], "FrameRate": 1}]})", {{"f", frame}});
        auto& hero = AddSprite(frame, {x, 0, 0}, "MenuWoodhew");
        // Held inactive until the animator and the hero component are both wired, so neither
        // starts with empty fields.
        hero.gameObject().SetActive(false);
        auto& animator = hero.gameObject().AddComponent<SpriteAnimationsSystem::SpriteRendererAnimatorSingleLooped>();
        enginetest::SetFields(animator, R"({"_spriteRenderer": "#r", "_frames": ["#f", "#f", "#f", "#f"], "_frameRate": 50})",
                              {{"r", &hero}, {"f", frame}});
        auto& chips = engine::GameObject::Create("Chips", scene_).AddComponent<engine::render::ParticleSystem>();
        // Stopped up front, so that a playing system later can only be the result of a hit.
        chips.Stop();
        particles = &chips;
        auto& woodhew = hero.gameObject().AddComponent<Game::UI::WorldMenuWoodhew>();
        enginetest::SetFields(woodhew, R"({"_spriteRendererAnimator": "#a", "_hitFrameIndex": 2,
            "_woodCutEffectPosition": "#p", "_particleSystems": ["#c"]})",
                              {{"a", &animator}, {"p", &chips.transform()}, {"c", &chips}});
        hero.gameObject().SetActive(true);
        vfx = &pool;
    }
    Game::Graphics::VfxPool* vfx = nullptr;
    engine::render::ParticleSystem* particles = nullptr;
};

TEST_F(WorldMenuWoodhewTest, EachLoopOnScreenThrowsChipsAndPlaysTheCutOnce) {
    MakeHero(0);
    Step(8);  // two loops of the clip
    // Eight steps of a four-frame clip are two loops, so one cut for each gives 2.
    EXPECT_EQ(vfx->RunningCount(), 2);
    EXPECT_TRUE(particles->IsPlaying());
    const auto* cut = vfx->PooledRenderer(0);
    ASSERT_NE(cut, nullptr);
    EXPECT_EQ(cut->sortingLayerName(), "Default");
    EXPECT_EQ(cut->sortingOrder(), 0);
}

TEST_F(WorldMenuWoodhewTest, OffScreenTheHeroChopsSilently) {
    // At x = 100 the hero is outside the camera's view. The clip takes the same eight steps, so
    // position is the only difference from the test above.
    MakeHero(100);
    Step(8);
    EXPECT_EQ(vfx->RunningCount(), 0);
    EXPECT_FALSE(particles->IsPlaying());
}

}  // namespace
}  // namespace rendertest
