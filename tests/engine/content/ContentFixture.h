/*
 * Points the engine at a fixture folder when a test calls UseContent, and clears the builder,
 * build list and content again in TearDown, so that no test sees another's content.
 */
#pragma once
// An engine (EngineFixture) with the content folder of tests/fixtures/content/<name>.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"

namespace contenttest {

inline std::string FixtureDir(const std::string& name) { return std::string(WOODHEW_FIXTURES_DIR) + "/content/" + name; }

class ContentFixture : public enginetest::EngineFixture {
protected:
    void UseContent(const std::string& dir) {
        std::string error;
        // A failed ASSERT leaves only this function; the calling test goes on unless it checks for
        // a fatal failure itself.
        ASSERT_TRUE(engine::Content::Initialize(dir, error)) << error;
    }
    void TearDown() override {
        auto& sm = engine::SceneManager::Get();
        sm.SetBuilder(nullptr);
        sm.SetBuildList({});
        EngineFixture::TearDown();
        engine::Content::Reset();
    }
};

}  // namespace contenttest
