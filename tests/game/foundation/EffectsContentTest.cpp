// The shipped effects and animation content, loaded as the game loads it: the background sets
// drawn headless and read back, the effect table and a clip with its frame events.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/RenderSystem.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/effects/CameraPostRender.h"
#include "foundation/effects/VfxPool.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"

namespace {

namespace fs = std::filesystem;
using engine::render::Color32;

// Starts a headless engine with a real render system and the shipped content for each test, so
// templates are read from disk and drawn frames can be read back as pixels.
class EffectsContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's data
        // directory.
        dir_ = fs::temp_directory_path() / ("woodhew-effects-" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        engine::EngineOptions o;
        o.headless = true;
        o.fixedDt = 0.02f;
        o.dataDir = dir_.string();
        o.contentDir = WOODHEW_CONTENT_DIR;
        // 320x180 at orthographic size 5.625: 16 pixels per unit, one texel of the layers per pixel.
        o.extraArgs = {"--window-size", "320x180"};
        // The render system is added before Init, so it is already there when the engine starts
        // with these options.
        engine::Engine::Get().AddSystem(std::make_unique<engine::render::RenderSystem>());
        ASSERT_TRUE(engine::Engine::Get().Init(o));
        std::string error;
        // The message from the loader is printed on failure, since the tests below cannot run
        // without content.
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
        engine::SceneManager::Get().CreateScene("Test");
    }
    void TearDown() override {
        // The engine goes down before the content is reset, so live objects that use loaded assets
        // are gone first.
        engine::Engine::Get().Shutdown();
        engine::Content::Reset();
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the teardown.
        fs::remove_all(dir_, ec);
    }
    // Returns the frame as last drawn, so a test has to step the engine before calling it.
    engine::render::PixelImage Screen() const { return engine::render::RenderSystem::Instance()->ReadScreen(); }

    fs::path dir_;
};

TEST_F(EffectsContentTest, EveryBackgroundShowsItsSkyAndItsHillsAcrossTheWholeWidth) {
    auto& cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo.SetTag("MainCamera");
    // Three units off centre is 48 pixels at 16 pixels per unit, so the layers are tested away
    // from their resting place.
    cameraGo.transform().SetPosition({3, 0, -10});
    cameraGo.AddComponent<engine::render::Camera>().SetOrthographicSize(5.625f);
    const engine::GameObject* templ = engine::Content::LoadTemplate("Templates/Backgrounds.template.json");
    ASSERT_NE(templ, nullptr);
    auto* backgrounds = engine::Instantiate(*templ).GetComponent<Game::Graphics::BackgroundController>();
    ASSERT_NE(backgrounds, nullptr);
    // Stops the test here if the count differs, as the loop and the colour table below rely on ids
    // 0 to 3.
    ASSERT_EQ(backgrounds->MaxBackgrounds(), 4);
    // One clear colour per background, in the order of their ids.
    const Color32 skies[] = {{0x8F, 0xC6, 0xE8, 255}, {0xD9, 0xA6, 0x79, 255}, {0xBF, 0xD9, 0xF2, 255}, {0x7F, 0xB8, 0xE0, 255}};
    for (int id = 0; id < 4; ++id) {
        backgrounds->Show(id);
        // Frames must run after Show, or the screen would still hold the previous background.
        engine::Engine::Get().Step(3);
        auto shot = Screen();
        ASSERT_EQ(shot.width(), 320);
        // Row 0 is the top of the image, so row 2 lies in the open sky and row 176 further down
        // among the hills.
        EXPECT_EQ(shot.At(160, 2), skies[id]) << "background " << id << ": the clear colour above the hills";
        // Near the bottom every column is covered by a layer (no gap where copies meet).
        for (int x = 0; x < 320; x += 7) EXPECT_NE(shot.At(x, 176), skies[id]) << "background " << id << ", column " << x;
    }
}

TEST_F(EffectsContentTest, TheEffectTableAndTheHerosClipsLoadWithTheirFramesAndEvents) {
    const engine::GameObject* templ = engine::Content::LoadTemplate("Templates/VfxPool.template.json");
    ASSERT_NE(templ, nullptr);
    auto* pool = engine::Instantiate(*templ).GetComponent<Game::Graphics::VfxPool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->KeyToId("jump_dust"), 0);
    // The punch variants follow the dust in the table, so variant 0 has id 1 and variant 2 has id
    // 3.
    for (int v = 0; v < 3; ++v) EXPECT_EQ(pool->KeyToId("woodhew_punch_effect_" + std::to_string(v)), v + 1);
    // Played without a step in between, so the pool must be able to serve a renderer straight
    // away.
    pool->Play("woodhew_punch_effect_1", {0, 0, 0}, false, 0, "Entities");
    EXPECT_EQ(pool->RunningCount(), 1);
    ASSERT_NE(pool->PooledRenderer(0)->sprite(), nullptr);
    EXPECT_EQ(pool->PooledRenderer(0)->sprite()->name(), "punch_1_0");

    auto* run = engine::Content::Load<SpriteAnimationsSystem::FramesAnimationClip>("Animations/Woodhew/Run.asset.json");
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->name(), "Run");
    EXPECT_EQ(run->FrameRate, 12);
    // The size is asserted because frames 1 and 3 are indexed below.
    ASSERT_EQ(run->Frames.size(), 6u);
    auto* footstep = engine::Content::Load<SpriteAnimationsSystem::AnimationEvent>("Animations/Events/Footstep.asset.json");
    ASSERT_NE(footstep, nullptr);
    ASSERT_EQ(run->Frames[1].Events.size(), 1u);
    // Loading the event by path gives the same object that the clip's frame refers to, so
    // comparing pointers is enough.
    EXPECT_EQ(run->Frames[1].Events[0].get(), footstep) << "events are shared assets, compared by identity";
    EXPECT_EQ(run->Frames[3].Sprite->name(), "run_3");
}

TEST_F(EffectsContentTest, PostRenderCallbacksDrawAfterTheCameraEachWithItsOwnMatrix) {
    auto& cameraGo = engine::GameObject::Create("Main Camera");
    cameraGo.transform().SetPosition({0, 0, -10});
    auto& camera = cameraGo.AddComponent<engine::render::Camera>();
    camera.SetOrthographicSize(5.625f);  // 16 pixels per unit on the 320x180 screen
    camera.SetBackgroundColor({0, 0, 0, 1});
    auto& post = cameraGo.AddComponent<Game::Graphics::CameraPostRender>();
    using engine::render::ImmediateDraw;
    // Draws a square of one unit around the current origin, which is 16 by 16 pixels here and
    // covers roughly columns 152 to 168 when unmoved.
    auto square = [](engine::Color c) {
        ImmediateDraw::Quad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, c);
    };
    // The first moves its matrix two units right before drawing; the second must not inherit it.
    post.RegisterCallback({this, [&] {
                               ImmediateDraw::MultMatrix(engine::Mat4::TRS({2, 0, 0}, engine::Quaternion::Identity(), {1, 1, 1}));
                               square({1, 0, 0, 1});
                           }});
    // The owner differs from the first callback's, and the order of registration is the order of
    // drawing.
    post.RegisterCallback({&post, [&] { square({0, 1, 0, 1}); }});
    engine::Engine::Get().Step(1);
    auto shot = Screen();
    EXPECT_EQ(shot.At(160, 90), (Color32{0, 255, 0, 255})) << "the second square at the origin";
    // Two units are 32 pixels, so the centre moves from column 160 to 192. Had the matrix leaked
    // into the second callback, green would cover the red here and column 160 would stay black.
    EXPECT_EQ(shot.At(192, 90), (Color32{255, 0, 0, 255})) << "the first one, moved";
    // Column 100 lies left of both squares and keeps the camera's black.
    EXPECT_EQ(shot.At(100, 90), (Color32{0, 0, 0, 255}));
}

}  // namespace
