#pragma once
// Shared by the sprite-animation and effects tests: a headless engine whose frames last a chosen
// time (1/60 s by default, the rate the game's timings are written for), plain sprites and clips.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"

namespace animtest {

class FramesFixture : public ::testing::Test {
protected:
    explicit FramesFixture(float frameTime = 1.0f / 60.0f) : frameTime_(frameTime) {}

    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("woodhew-test-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir_);
        engine::EngineOptions o;
        o.headless = true;
        o.fixedDt = frameTime_;
        o.dataDir = dataDir_.string();
        ASSERT_TRUE(engine::Engine::Get().Init(o));
        scene_ = &engine::SceneManager::Get().CreateScene("Test");
    }
    void TearDown() override {
        engine::Engine::Get().Shutdown();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
    void Step(int frames = 1) { engine::Engine::Get().Step(frames); }

    // A white sprite of w x h pixels at 100 pixels per unit, kept for the test.
    engine::render::Sprite* MakeSprite(const std::string& name, int w = 4, int h = 4) {
        auto texture = std::make_shared<engine::render::Texture>(engine::render::PixelImage(w, h, {255, 255, 255, 255}));
        sprites_.push_back(std::make_unique<engine::render::Sprite>(
            texture, engine::Rect{0, 0, static_cast<float>(w), static_cast<float>(h)}, engine::Vec2{0.5f, 0.5f}, 100.0f, name));
        return sprites_.back().get();
    }
    // A clip of the named frames.
    SpriteAnimationsSystem::FramesAnimationClip* MakeClip(const std::string& name, std::vector<std::string> frames,
                                                          bool loop = true, int frameRate = 24) {
        auto clip = std::make_unique<SpriteAnimationsSystem::FramesAnimationClip>();
        clip->SetName(name);
        clip->Loop = loop;
        clip->FrameRate = frameRate;
        for (const auto& f : frames) clip->Frames.push_back({MakeSprite(f), 0, {}});
        clips_.push_back(std::move(clip));
        return clips_.back().get();
    }

    float frameTime_;
    std::filesystem::path dataDir_;
    engine::Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<engine::render::Sprite>> sprites_;
    std::vector<std::unique_ptr<SpriteAnimationsSystem::FramesAnimationClip>> clips_;
};

// Sets designer fields the way content does, by their names; references are looked up by name in
// `refs`. Any fault fails the test.
template <class T>
void SetFields(T& target, const nlohmann::json& fields, const std::map<std::string, engine::Object*>& refs = {}) {
    engine::JsonReadContext context;
    context.file = "test";
    context.report = [](engine::ContentProblem p) { ADD_FAILURE() << p.ToString(); };
    context.resolve = [&refs](std::string_view ref, std::string& error) -> engine::Object* {
        auto it = refs.find(std::string(ref));
        if (it != refs.end()) return it->second;
        error = "unknown reference";
        return nullptr;
    };
    engine::JsonFieldReader reader(fields, "/fields", target.TypeName(), context);
    target.Fields(reader);
    reader.Finish();
}

inline std::string SpriteName(const engine::render::Sprite* s) { return s ? s->name() : "none"; }

}  // namespace animtest
