#pragma once
// A fresh engine for each test: headless, fixed 0.02 s frames, an empty active scene, a temporary
// data folder; everything is torn down afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"

namespace enginetest {

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("woodhew-test-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir_);
        engine::EngineOptions o;
        o.headless = true;
        o.fixedDt = 0.02f;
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

    std::filesystem::path dataDir_;
    engine::Scene* scene_ = nullptr;
};

}  // namespace enginetest
