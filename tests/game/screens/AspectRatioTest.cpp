/*
 * Checks two components that turn the screen's aspect ratio into a scale or a position,
 * interpolating linearly between two settings of width, height and output. The tests set the
 * screen size, step a frame and compare the computed output, and in places the value that reached
 * the transform. Two settings of equal ratio and the path through a rect are covered as well.
 */
#include <gtest/gtest.h>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "screens/layout/AspectRatioPosition.h"
#include "screens/layout/AspectRatioScale.h"

namespace {

class AspectRatio : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        // The screen size is static state, so it is put back for tests that run later in the same
        // process.
        engine::Screen::SetSize(1280, 720);
        EngineFixture::TearDown();
    }
};

// Between 4:3 and 16:9 the output follows the ratio; outside it holds the nearer end.
TEST_F(AspectRatio, OutputsFollowTheScreenRatioBetweenTheTwoSettings) {
    struct Row {
        int width, height;
        float t;
    };
    // t is the expected share of the way from 4:3 to 16:9. 800x800 lies below the range and gives
    // 0; 2400x1000 is 2.4, above it, and gives 1. 1440x960 is 1.5, so t = 0.1667 / 0.4444 = 0.375:
    // scale 0.875, x 37.5, y -18.75.
    const Row rows[] = {{1024, 768, 0}, {800, 800, 0}, {1920, 1080, 1}, {2400, 1000, 1},
                        {1440, 960, (1.5f - 4.0f / 3) / (16.0f / 9 - 4.0f / 3)}};
    auto& target = engine::GameObject::Create("Target", scene_);
    auto& scale = engine::GameObject::Create("Scale", scene_).AddComponent<AspectRatioScale>();
    scale.MinAspectRatio = {4, 3, 0.5f};
    scale.MaxAspectRatio = {16, 9, 1.5f};
    scale.Trans = &target.transform();
    auto& position = engine::GameObject::Create("Position", scene_).AddComponent<AspectRatioPosition>();
    position.MinAspectRatio = {4, 3, {0, 0, 0}};
    position.MaxAspectRatio = {16, 9, {100, -50, 2}};
    position.Trans = &target.transform();
    for (const Row& r : rows) {
        engine::Screen::SetSize(r.width, r.height);
        Step();
        EXPECT_NEAR(scale.LastOutput(), 0.5f + r.t, 1e-4f) << r.width << "x" << r.height;
        EXPECT_NEAR(target.transform().localScale().y, 0.5f + r.t, 1e-4f);
        EXPECT_NEAR(position.LastOutput().x, 100 * r.t, 1e-3f);
        EXPECT_NEAR(target.transform().localPosition().y, -50 * r.t, 1e-3f);
        EXPECT_NEAR(target.transform().localPosition().z, 2 * r.t, 1e-4f);
    }
}

TEST_F(AspectRatio, EqualRatiosGiveTheMinimumSettingWhateverTheScreen) {
    engine::Screen::SetSize(3000, 1000);
    auto& scale = engine::GameObject::Create("Scale", scene_).AddComponent<AspectRatioScale>();
    scale.MinAspectRatio = {16, 9, 0.8f};
    // 32:18 reduces to 16:9, so the range has no width and a plain interpolation would divide by
    // zero.
    scale.MaxAspectRatio = {32, 18, 2};
    Step();
    EXPECT_FLOAT_EQ(scale.LastOutput(), 0.8f);
}

TEST_F(AspectRatio, ARectGetsTheAnchoredPositionAndKeepsTheDepth) {
    engine::Screen::SetSize(1920, 1080);
    auto& parentObject = engine::GameObject::Create("Parent", scene_);
    auto& parent = engine::ui::RequireRect(parentObject);
    parent.SetSizeDelta({400, 400});
    auto& child = engine::GameObject::Create("Child", scene_);
    auto& rect = engine::ui::RequireRect(child);
    rect.SetParent(&parent, false);
    rect.SetAnchors({0, 0}, {0, 0});
    auto& position = child.AddComponent<AspectRatioPosition>();
    position.UseRectTransform = true;
    position.RectTrans = &rect;
    position.MinAspectRatio = {16, 9, {30, 40, 5}};
    position.MaxAspectRatio = {16, 9, {30, 40, 5}};
    Step();
    // x and y land in the anchored position, while z goes to the local position.
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vec2{30, 40}));
    EXPECT_FLOAT_EQ(rect.localPosition().z, 5);
}

}  // namespace
