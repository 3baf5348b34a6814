/*
 * Puts small render texture descriptions in a temporary content folder, makes that folder the
 * content root, and checks that a good size loads as one shared object while a bad one gives null
 * and a logged error.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTexture.h"

namespace {

namespace fs = std::filesystem;

class RenderTextureAssetTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        dir = dataDir_ / "content";
        fs::create_directories(dir);
        std::ofstream(dir / "build.json") << R"({"scenes": []})";
        Write("Cover.rendertexture.json", R"({"width": 320, "height": 180})");
        Write("Huge.rendertexture.json", R"({"width": 100000, "height": 180})");
        Write("Flat.rendertexture.json", R"({"width": 2.5, "height": 180})");
        std::string error;
        // The files are written before content is opened, and an assertion failure here stops the
        // fixture, so no test body runs without content.
        ASSERT_TRUE(engine::Content::Initialize(dir.string(), error)) << error;
    }
    void TearDown() override {
        // Content is dropped while the engine of the base fixture is still up.
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
    fs::path dir;
};

TEST_F(RenderTextureAssetTest, LoadsSizedTargetsAndRefusesBadSizes) {
    auto* cover = engine::Content::Load<engine::render::RenderTexture>("Cover.rendertexture.json");
    ASSERT_NE(cover, nullptr);
    EXPECT_EQ(cover->width(), 320);
    EXPECT_EQ(cover->height(), 180);
    EXPECT_EQ(engine::Content::Load<engine::render::RenderTexture>("Cover.rendertexture.json"), cover) << "shared";

    engine::LogCapture log;
    EXPECT_EQ(engine::Content::Load<engine::render::RenderTexture>("Huge.rendertexture.json"), nullptr);
    EXPECT_TRUE(log.Contains("Huge.rendertexture.json")) << "the error names the file";
    EXPECT_TRUE(log.Contains("/width: expected 1..8192, got 100000"));
    // 2.5 lies inside 1..8192, so only the whole-number check can refuse it; the 100000 above is
    // whole and fails on the range.
    EXPECT_EQ(engine::Content::Load<engine::render::RenderTexture>("Flat.rendertexture.json"), nullptr);
    EXPECT_TRUE(log.Contains("/width: expected a whole number"));
}

}  // namespace
