// The gameplay camera framing a real lumberjack: ducking glides the framing down, standing up
// glides it back, a thirtieth of the remaining way per frame at 60 frames per second.

#include <gtest/gtest.h>

#include "engine/core/DesignerFields.h"
#include "engine/input/Input.h"
#include "engine/input/InputEdge.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Player.h"
#include "engine/vcam/CameraBrain.h"
#include "engine/vcam/CameraExtensions.h"
#include "engine/vcam/CameraTargetGroup.h"
#include "engine/vcam/VirtualCamera.h"
#include "flow/cameras/VirtualCameraGameplay.h"
#include "game/hero/HeroFixture.h"
#include "hero/input/PlayerCharacterInput.h"

namespace {

using Kind = engine::input::InputEdge::Kind;

// Joins a real hero, real key input and one gameplay camera, so that a key press travels through
// the input system to the hero and from the hero's ducking to the camera's offset.
class CameraFramingTest : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        engine::input::InputSystem::Settings s;
        // The bindings come from the game's own input folder, so the test depends on S being bound
        // to ducking there.
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        auto system = std::make_unique<engine::input::InputSystem>(s);
        // The raw pointer is taken before the move, after which the engine owns the system. Key
        // uses it to feed events.
        input_ = system.get();
        engine::Engine::Get().AddSystem(std::move(system));
        engine::vcam::Install(engine::Engine::Get());
        // One frame runs after the systems are added and before the player is looked up.
        Step();
        auto* player = engine::input::Input::GetPlayer(0);
        ASSERT_NE(player, nullptr);
        // All maps are switched off before Gameplay is switched on, so the S key can act through
        // that map alone.
        player->SetAllMapsEnabled(false);
        player->SetMapsEnabled(true, "Gameplay");

        auto& go = engine::GameObject::Create("VirtualCameraGameplay");
        auto& vcam = go.AddComponent<engine::vcam::VirtualCamera>();
        offset_ = &go.AddComponent<engine::vcam::CameraOffset>();
        go.AddComponent<engine::vcam::CameraNoise>();
        auto& group = engine::GameObject::Create("group").AddComponent<engine::vcam::CameraTargetGroup>();
        // The object sleeps while the wrapper is added and its references are filled in, so it
        // wakes with all of them set.
        go.SetActive(false);
        camera_ = &go.AddComponent<Game::Cameras::VirtualCameraGameplay>();
        enginetest::SetFields(*camera_, R"({"_virtualCamera": "#vcam", "CameraTransform": "#t",
            "_cameraOffsetExtension": "#offset", "_targetGroup": "#group"})",
                              {{"vcam", &vcam}, {"t", &go.transform()}, {"offset", offset_}, {"group", &group}});
        go.SetActive(true);
    }
    // One event per change: a key fed as down stays held over the following frames until the
    // matching release is fed.
    void Key(SDL_Scancode key, bool down) { input_->Feed({.kind = Kind::Key, .index = key, .down = down}); }

    engine::input::InputSystem* input_ = nullptr;
    engine::vcam::CameraOffset* offset_ = nullptr;
    Game::Cameras::VirtualCameraGameplay* camera_ = nullptr;
};

// Follows the vertical offset frame by frame against the formula, first toward -5 while ducking
// and then back toward 1.
TEST_F(CameraFramingTest, DuckingGlidesTheFramingDownAndStandingGlidesItBack) {
    Tiles(-3, 3, 0);
    auto& hero = Hero("Woodhew", {0, 0.1f});
    hero.gameObject().GetComponent<Game::Input::PlayerCharacterInput>()->SetInputPlayer(engine::input::Input::GetPlayer(0));
    camera_->SetMainPlayer(&hero.transform());
    // The glide only approaches its target, so it needs many frames. From 0, four frames would
    // reach about 0.13, while 240 frames leave a gap of about 0.0003, within the tolerance below.
    Step(Frames(4));  // settled on the default framing (0, 1)
    ASSERT_NEAR(offset_->offset.y, 1, 1e-3);

    Key(SDL_SCANCODE_S, true);
    Step();
    ASSERT_TRUE(hero.Ducking());
    // The start is read after the frame in which ducking began, so the loop does not depend on how
    // far that frame moved the offset.
    float expected = offset_->offset.y;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        // From 1 the first step would be (-5 - 1) / 30 = -0.2, giving 0.8, and the next about
        // -0.193, giving 0.607.
        expected += (-5 - expected) / 30;
        EXPECT_NEAR(offset_->offset.y, expected, 1e-4) << "ducking, frame " << frame;
    }
    Key(SDL_SCANCODE_S, false);
    Step();
    ASSERT_FALSE(hero.Ducking());
    expected = offset_->offset.y;
    for (int frame = 0; frame < 5; ++frame) {
        Step();
        // The target is 1 again. The same fraction of a smaller gap gives smaller steps: from 0 a
        // frame adds about 0.033.
        expected += (1 - expected) / 30;
        EXPECT_NEAR(offset_->offset.y, expected, 1e-4) << "standing, frame " << frame;
    }
    EXPECT_EQ(offset_->offset.x, 0);
}

}  // namespace
