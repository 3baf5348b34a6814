/*
 * Exercises short-lived effects: a colour flash on a sprite, a frame effect that removes its own
 * object, animated tiles chosen by cell, flying box debris and drawing callbacks on a camera.
 * Timed effects are driven by steps of 0.02 s, and checks sit just before and just after the
 * moment a change is due. Objects are wired while inactive and then activated, since several
 * effects start on waking. Where an object removes itself, a Ref taken beforehand tells whether it
 * is still alive.
 */
#include <gtest/gtest.h>

#include "SpriteAnimationTestKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Tilemap.h"
#include "engine/tween/Tween.h"
#include "foundation/effects/BoxParticles.h"
#include "foundation/effects/CameraPostRender.h"
#include "foundation/effects/PlaySpritesFramesEffectAndDestroy.h"
#include "foundation/effects/RandomAnimatedTile.h"
#include "foundation/effects/SpriteRendererColorFlash.h"

namespace {

using namespace Game::Graphics;
using animtest::SetFields;
using animtest::SpriteName;

class EffectsFlashTest : public animtest::FramesFixture {
protected:
    EffectsFlashTest() : FramesFixture(0.02f) {}
    // The tween and audio systems join after the base fixture has set the engine up, and before a
    // test creates objects that use them.
    void SetUp() override {
        FramesFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        engine::Engine::Get().AddSystem(std::make_unique<engine::audio::AudioSystem>());
    }
};

TEST_F(EffectsFlashTest, AFadingFlashRunsDownLinearlyAndAPlainOneHoldsUntilItEnds) {
    auto& go = engine::GameObject::Create("Box");
    go.SetActive(false);
    auto& renderer = go.AddComponent<engine::render::SpriteRenderer>();
    auto& flash = go.AddComponent<SpriteRendererColorFlash>();
    flash.OnAfterDeserialize();  // the renderer beside it
    go.SetActive(true);
    const engine::Color red{1, 0, 0, 1};
    // Reads the blend amount from the renderer's material at each call, because the flash changes
    // it over time.
    auto amount = [&] { return renderer.material().GetFloat("_T"); };

    flash.Flash(red, 0.2f, true);
    EXPECT_EQ(amount(), 1);
    EXPECT_EQ(renderer.material().GetColor("_FlashColor"), red);
    // 0.1 s of 0.2 s have passed, so half of the flash is left.
    Step(5);
    EXPECT_NEAR(amount(), 0.5f, 1e-4f);
    // Eleven steps make 0.22 s, just past the end.
    Step(6);
    EXPECT_EQ(amount(), 0) << "exactly 0 when it ends";
    EXPECT_FALSE(flash.IsFlashing());

    flash.Flash(engine::Color::White(), 0.1f, false);
    // At 0.08 s of 0.1 s a flash without fading is still at full strength.
    Step(4);
    EXPECT_EQ(amount(), 1);
    // Without a restart the first flash would have ended 0.02 s later; with it, another 0.08 s
    // still reads 1, now in red.
    flash.Flash(red, 0.1f, false);  // restarts
    Step(4);
    EXPECT_EQ(amount(), 1);
    EXPECT_EQ(renderer.material().GetColor("_FlashColor"), red);
    // Six steps after the restart make 0.12 s, so the second flash is over.
    Step(2);
    EXPECT_EQ(amount(), 0);
}

TEST_F(EffectsFlashTest, AOneOffEffectPlaysItsFramesThenDestroysItsObjectAfterTheDelay) {
    std::map<std::string, engine::Object*> refs{{"F0", MakeSprite("F0")}, {"F1", MakeSprite("F1")}};
    auto& go = engine::GameObject::Create("Poof");
    go.SetActive(false);
    auto& renderer = go.AddComponent<engine::render::SpriteRenderer>();
    refs["r"] = &renderer;
    auto& effect = go.AddComponent<PlaySpritesFramesEffectAndDestroy>();
    SetFields(effect,
              {{"_frames", {"F0", "F1"}}, {"_spriteRenderer", "r"}, {"_frameRate", 10},
               {"_destroyDelayAfterAnimationFinished", 0.2}},
              refs);
    // Taken before activation so the test can ask about the object after it has been destroyed.
    // The plain references to its components must not be used from then on.
    engine::Ref<engine::GameObject> alive(&go);
    go.SetActive(true);
    EXPECT_EQ(SpriteName(renderer.sprite()), "F0") << "played on awake";
    effect.SetFlipX(true);
    EXPECT_TRUE(effect.FlipX());
    // 0.12 s is past the first frame's 0.1 s at 10 frames per second.
    Step(6);
    EXPECT_EQ(SpriteName(renderer.sprite()), "F1");
    Step(3);
    effect.Play();  // starts over
    EXPECT_EQ(SpriteName(renderer.sprite()), "F0");
    // 0.2 s after the restart the frames are about done, and the delay still holds the object.
    Step(10);
    EXPECT_TRUE(alive) << "0.2 s of frames, then the 0.2 s delay";
    // 0.46 s after the restart, which leaves a few steps of slack beyond the nominal 0.4 s.
    Step(13);
    EXPECT_FALSE(alive);
}

// The index is the sum of the cell's coordinates modulo the number of animations, here 3: (1, 1)
// gives 2, (2, 1) gives 0 and (4, 0) gives 1. The negative sums -1 and -4 give 0, not the 2 that a
// wrapping remainder would.
TEST_F(EffectsFlashTest, ARandomAnimatedTileTakesItsAnimationFromTheCellSum) {
    auto tile = std::make_unique<RandomAnimatedTile>();
    std::map<std::string, engine::Object*> refs;
    for (const char* n : {"a0", "a1", "b0", "c0", "c1", "c2"}) refs[n] = MakeSprite(n);
    SetFields(*tile,
              {{"_animations", {{{"Frames", {"a0", "a1"}}}, {{"Frames", {"b0"}}}, {{"Frames", {"c0", "c1", "c2"}}}}},
               {"_tileColliderType", "Grid"}},
              refs);
    struct Case {
        engine::Vec3Int cell;
        int animation;
        const char* still;
    };
    auto& map = engine::GameObject::Create("Map").AddComponent<engine::render::Tilemap>();
    for (const Case& c : {Case{{1, 1, 0}, 2, "c2"}, Case{{2, 1, 0}, 0, "a1"}, Case{{-1, 0, 0}, 0, "a1"},
                          Case{{-4, 0, 0}, 0, "a1"}, Case{{4, 0, 0}, 1, "b0"}}) {
        EXPECT_EQ(tile->AnimationIndex(c.cell), c.animation) << c.cell.x << "," << c.cell.y;
        engine::render::TileData data;
        tile->GetTileData(c.cell, map, data);
        EXPECT_EQ(SpriteName(data.sprite), c.still) << "the last frame stands still";
        EXPECT_EQ(data.colliderType, engine::render::TileColliderType::Grid);
        engine::render::TileAnimationData animation;
        ASSERT_TRUE(tile->GetTileAnimationData(c.cell, map, animation));
        // The fields set above name neither a speed nor a start time, so these values do not come
        // from the test's data.
        EXPECT_EQ(animation.animationSpeed, 14);
        EXPECT_EQ(animation.animationStartTime, 0);
        EXPECT_EQ(SpriteName(animation.animatedSprites.back()), c.still);
    }
    // Built without fields, so there is no animation to choose from and the cell sum must not be
    // divided by a count of zero.
    RandomAnimatedTile empty;
    engine::render::TileAnimationData none;
    EXPECT_FALSE(empty.GetTileAnimationData({1, 2, 0}, map, none)) << "no animations, no answer";
}

TEST_F(EffectsFlashTest, BoxDebrisFliesApartSoundsForThreeBurstsAtMostAndClearsAway) {
    // 48000 samples at 48000 per second last one second, long enough to be still sounding a step
    // after it starts.
    auto* crack = engine::audio::AudioClip::Create("crack", std::vector<float>(48000, 0.1f), 1, 48000);
    auto makeBurst = [&](const std::string& name) {
        auto& go = engine::GameObject::Create(name);
        go.SetActive(false);
        auto& sound = go.AddComponent<engine::audio::AudioSource>();
        // With this off, a playing source can only have been started by the burst itself.
        sound.SetPlayOnAwake(false);
        sound.SetClip(crack);
        std::map<std::string, engine::Object*> refs{{"sound", &sound}};
        nlohmann::json pieces = nlohmann::json::array();
        for (int i = 0; i < 2; ++i) {
            auto& piece = engine::GameObject::Create(name + " piece");
            piece.transform().SetParent(&go.transform());
            // Only the first piece gets a sprite, because pieces with and without one clear away
            // differently.
            if (i == 0) piece.AddComponent<engine::render::SpriteRenderer>();
            refs["p" + std::to_string(i)] = &piece.AddComponent<engine::Rigidbody2D>();
            pieces.push_back("p" + std::to_string(i));
        }
        auto& burst = go.AddComponent<BoxParticles>();
        SetFields(burst, {{"_rigidbodies", pieces}, {"_audioSource", "sound"}}, refs);
        go.SetActive(true);
        return std::make_pair(&go, &sound);
    };
    std::vector<std::pair<engine::GameObject*, engine::audio::AudioSource*>> bursts;
    for (int i = 0; i < 4; ++i) bursts.push_back(makeBurst("Burst " + std::to_string(i)));
    // A burst counts as live from its activation, before a frame has run.
    EXPECT_EQ(BoxParticles::LiveCount(), 4);
    for (auto* body : bursts[0].first->GetComponentsInChildren<engine::Rigidbody2D>()) {
        const float speed = body->velocity().Length();
        EXPECT_LE(speed, 6.0f);
        EXPECT_GT(speed, 0.0f);
    }
    // The choice to sound is made in this step and not on activation, so the first bursts already
    // see four alive.
    Step();
    int sounding = 0;
    for (auto& b : bursts) sounding += b.second->isPlaying() ? 1 : 0;
    EXPECT_EQ(sounding, 0) << "four alive: even the first ones stay silent";

    engine::Destroy(bursts[3].first);
    engine::Destroy(bursts[2].first);
    // Destroyed objects leave the count during this step. Two remain, and the next burst makes
    // three.
    Step();
    auto [go, sound] = makeBurst("Burst 5");
    Step();
    EXPECT_TRUE(sound->isPlaying()) << "three alive, this one included";

    engine::Ref<engine::GameObject> last(go);
    auto* piece = go->GetComponentsInChildren<engine::Rigidbody2D>()[0];
    auto* shard = piece->GetComponent<engine::render::SpriteRenderer>();
    // With the step above this makes 71 steps or 1.42 s, still short of 1.5 s.
    Step(70);
    EXPECT_EQ(shard->color().a, 1) << "whole for 1.5 s";
    // 93 steps make 1.86 s: 5 to get past 1.5 s, 15 for a delay of up to 0.3 s and 2 for the fade
    // or shrink to show.
    Step(5 + 15 + 2);  // past the longest delay
    EXPECT_TRUE(last);
    EXPECT_LT(shard->color().a, 1) << "pieces with a sprite fade";
    EXPECT_EQ(go->GetComponentsInChildren<engine::Rigidbody2D>()[0]->transform().localScale().x, 1);
    EXPECT_LT(go->GetComponentsInChildren<engine::Rigidbody2D>()[1]->transform().localScale().x, 1) << "the others shrink";
    // 108 steps make 2.16 s, just past 1.5 + 0.6 = 2.1 s.
    Step(15);
    EXPECT_FALSE(last) << "gone 0.6 s after the fade began";
    // The two bursts left from the first round started earlier, so they are gone as well.
    EXPECT_EQ(BoxParticles::LiveCount(), 0);
}

TEST_F(EffectsFlashTest, PostRenderCallbacksRunInOrderAndUnregisterTheFirstEqualOne) {
    auto& go = engine::GameObject::Create("Camera");
    auto& camera = go.AddComponent<engine::render::Camera>();
    auto& post = go.AddComponent<CameraPostRender>();
    std::vector<std::string> calls;
    struct Grid {
        std::vector<std::string>* calls;
        void Render() { calls->push_back("grid"); }
    } grid{&calls};
    // A callback is an owner with a method or a function. This one and the third are equal, which
    // lets the test show that unregistering takes out one of them and not both.
    post.RegisterCallback({&grid, &Grid::Render});
    post.RegisterCallback({this, [&] { calls.push_back("keyed"); }});
    post.RegisterCallback({&grid, &Grid::Render});
    post.RegisterCallback(CameraPostRender::Callback(this, nullptr));  // empty: skipped
    // Called directly, so the order is checked without drawing a frame.
    post.OnPostRender(camera);
    EXPECT_EQ(calls, (std::vector<std::string>{"grid", "keyed", "grid"}));
    calls.clear();
    post.UnregisterCallback({&grid, &Grid::Render});
    post.OnPostRender(camera);
    EXPECT_EQ(calls, (std::vector<std::string>{"keyed", "grid"})) << "the first occurrence went";
    post.UnregisterCallback(CameraPostRender::Callback(this, nullptr));
    // What remains is the keyed callback and the second grid one; the empty callback adds nothing
    // to the count.
    EXPECT_EQ(post.CallbackCount(), 2u);
}

}  // namespace
