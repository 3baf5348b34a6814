#pragma once
// The shipped hero templates on a small world of tiles: a headless engine with physics and
// rendering at 60 frames per second, the game's content, ground and one-way tiles on the
// content's layers.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/RenderSystem.h"
#include "foundation/world_events/WorldSimulation.h"
#include "hero/CharacterController2d.h"
#include "hero/woodhew/WoodhewAnimator.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewHealth.h"

namespace herotest {

using engine::Vec2;
using Game::Gameplay::Characters::Woodhew::WoodhewAnimator;
using Game::Gameplay::Characters::Woodhew::WoodhewCharacterController;
using Game::Gameplay::Characters::Woodhew::WoodhewHealth;

class HeroFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kGroundLayer = 10;
    static constexpr int kOneWayLayer = 11;

    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("woodhew-hero-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        engine::EngineOptions o;
        o.headless = true;
        o.fixedDt = kFrame;
        o.dataDir = dir_.string();
        o.contentDir = WOODHEW_CONTENT_DIR;
        o.extraArgs = {"--window-size", "320x180"};
        engine::Engine::Get().AddSystem(std::make_unique<engine::render::RenderSystem>());
        ASSERT_TRUE(engine::Engine::Get().Init(o));
        engine::physics::Install(engine::Engine::Get());
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
        engine::SceneManager::Get().CreateScene("Test");
        Game::Gameplay::WorldEvents::WorldSimulation::Reset();
        // The effect pool the main scene holds: the jump dust comes from it.
        if (const engine::GameObject* pool = engine::Content::LoadTemplate("Templates/VfxPool.template.json"))
            engine::Instantiate(*pool);
    }
    void TearDown() override {
        Game::Gameplay::WorldEvents::WorldSimulation::Reset();
        Game::Gameplay::WorldEvents::WorldSimulation::Freeze = false;
        engine::Time::SetTimeScale(1);
        engine::Engine::Get().Shutdown();
        engine::Content::Reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void Step(int frames = 1) { engine::Engine::Get().Step(frames); }
    static int Frames(float seconds) { return static_cast<int>(std::lround(seconds / kFrame)); }

    // A row of 1x1 tiles with their tops at `top`, from x0 to x1 (tile centres).
    void Tiles(int x0, int x1, float top, int layer = kGroundLayer) {
        for (int x = x0; x <= x1; ++x) {
            auto& tile = engine::GameObject::Create("tile");
            tile.SetLayer(layer);
            tile.transform().SetPosition({static_cast<float>(x), top - 0.5f, 0});
            tile.AddComponent<engine::BoxCollider2D>();
        }
    }

    // One-way floors are thin boards at the top of their tiles, so the 0.2 s of a drop clear them.
    void OneWayFloor(int x0, int x1, float top) {
        for (int x = x0; x <= x1; ++x) {
            auto& board = engine::GameObject::Create("one-way");
            board.SetLayer(kOneWayLayer);
            board.transform().SetPosition({static_cast<float>(x), top - 0.125f, 0});
            board.AddComponent<engine::BoxCollider2D>().SetSize({1, 0.25f});
        }
    }

    // A copy of the shipped template with its feet at `feet`. `beforeWake` runs on the copy while it
    // is still asleep (to swap a component), then the copy wakes.
    WoodhewCharacterController& Hero(const std::string& name, Vec2 feet,
                                     const std::function<void(engine::GameObject&)>& beforeWake = {}) {
        const engine::GameObject* templ = engine::Content::LoadTemplate("Templates/" + name + ".template.json");
        EXPECT_NE(templ, nullptr);
        auto& holder = engine::GameObject::Create("holder");
        holder.SetActive(false);
        auto& hero = engine::Instantiate(*templ, &holder.transform());
        hero.transform().SetLocalPosition({feet.x, feet.y, 0});
        if (beforeWake) beforeWake(hero);
        holder.SetActive(true);
        auto* controller = hero.GetComponent<WoodhewCharacterController>();
        EXPECT_NE(controller, nullptr);
        return *controller;
    }

    static Vec2 Feet(const WoodhewCharacterController& hero) { return hero.transform().position().xy(); }

    std::filesystem::path dir_;
};

}  // namespace herotest
