/*
 * Runs colour and alpha tweens on a sprite renderer by stepping the engine, and checks the values
 * midway, at the end and after a kill.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using enginetest::EngineFixture;
class RenderTweens : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
    }
};

TEST_F(RenderTweens, ColourAndAlphaOfASpriteRenderer) {
    auto& r = engine::GameObject::Create("S").AddComponent<engine::render::SpriteRenderer>();
    r.SetColor({1, 0, 0, 1});
    engine::render::TweenColor(r, {0, 0, 1, 1}, 0.1f).SetEase(engine::tween::Ease::Linear);
    Step(3);  // 0.06 s of 0.1
    EXPECT_NEAR(r.color().r, 0.4f, 1e-4f);
    EXPECT_NEAR(r.color().b, 0.6f, 1e-4f);
    // Six steps make 0.12 s, past the end, so the colour must stop exactly on its target.
    Step(3);
    EXPECT_EQ(r.color(), (engine::Color{0, 0, 1, 1}));
    engine::render::TweenAlpha(r, 0, 0.1f);
    // Passing true finishes the tween at its end value without a step; the count is 1 because the
    // colour tween is already over.
    EXPECT_EQ(engine::tween::Kill(&r, true), 1);
    EXPECT_FLOAT_EQ(r.color().a, 0);
    EXPECT_FLOAT_EQ(r.color().b, 1) << "alpha alone changes";
}

}  // namespace
