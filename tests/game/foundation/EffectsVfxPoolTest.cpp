/*
 * Tests the pool that plays sprite effects by key, by id or from frames given by the caller, and a
 * stand-alone effect on a single renderer. A request takes a free renderer from the pool,
 * activates its object, steps through the frames and gives it back after the last frame has stood
 * for two periods. The fixture fills the table with four entries, among them a repeated key and a
 * zero rate. Updates last 0.01 s, so durations are checked by counting them.
 */
#include <gtest/gtest.h>

#include "SpriteAnimationTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/effects/SpriteRendererAnimationsEffect.h"
#include "foundation/effects/VfxPool.h"

namespace {

using Game::Graphics::VfxPool;
using animtest::SetFields;
using animtest::SpriteName;

class EffectsVfxPoolTest : public animtest::FramesFixture {
protected:
    EffectsVfxPoolTest() : FramesFixture(0.01f) {}
    void SetUp() override {
        FramesFixture::SetUp();
        for (const char* name : {"D0", "D1", "D2", "D3", "P0"}) refs_[name] = MakeSprite(name);
        auto& go = engine::GameObject::Create("Vfx");
        go.SetActive(false);
        pool_ = &go.AddComponent<VfxPool>();
        // Ids are positions in this table, 0 to 3. The second "jump_dust" can be reached by id 2
        // but not by its key, and "still" has a rate that cannot be played.
        SetFields(*pool_,
                  {{"_vfxInfos",
                    {{{"Key", "jump_dust"}, {"Frames", {"D0", "D1", "D2", "D3"}}, {"FrameRate", 10}, {"Offset", {0.5, -1}}},
                     {{"Key", "punch"}, {"Frames", {"P0"}}, {"FrameRate", 20}},
                     {{"Key", "jump_dust"}, {"Frames", {"P0"}}, {"FrameRate", 5}},
                     {{"Key", "still"}, {"Frames", {"P0"}}, {"FrameRate", 0}}}}},
                  refs_);
        go.SetActive(true);
    }
    // Frames until the pooled renderer's object goes inactive, noting when each sprite first showed.
    std::vector<std::pair<std::string, int>> Timeline(engine::render::SpriteRenderer& r, int maxFrames = 200) {
        // Starts with the sprite showing before any update, as frame 0.
        std::vector<std::pair<std::string, int>> seen{{SpriteName(r.sprite()), 0}};
        for (int frame = 1; frame <= maxFrames && r.gameObject().activeSelf(); ++frame) {
            Step();
            // An inactive object is reported as "gone" because its renderer could still hold the
            // last sprite.
            const std::string now = r.gameObject().activeSelf() ? SpriteName(r.sprite()) : "gone";
            // Only changes are recorded, so the gap between two entries is the time a sprite
            // stayed on screen.
            if (now != seen.back().first) seen.push_back({now, frame});
        }
        return seen;
    }

    // Names must already be in refs_: an unknown one would be inserted as null and handed on as an
    // empty sprite.
    std::vector<engine::Ref<engine::render::Sprite>> Frames(std::vector<std::string> names) {
        std::vector<engine::Ref<engine::render::Sprite>> out;
        for (const auto& n : names) out.emplace_back(static_cast<engine::render::Sprite*>(refs_[n]));
        return out;
    }

    std::map<std::string, engine::Object*> refs_;
    VfxPool* pool_ = nullptr;
};

TEST_F(EffectsVfxPoolTest, AnEffectShowsItsFirstFrameAtOnceAndItsLastForTwoPeriods) {
    // No update has run yet, so this also shows that the pool can serve a request before its
    // start.
    pool_->Play("jump_dust", {2, 3, 0}, true, 7, "Entities");
    engine::render::SpriteRenderer* r = pool_->PooledRenderer(0);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->gameObject().activeSelf());
    // 2 + 0.5 and 3 - 1. A mirrored offset would have given x = 1.5, as the effect is flipped.
    EXPECT_EQ(r->transform().position(), (engine::Vec3{2.5f, 2, 0})) << "the offset is not mirrored";
    EXPECT_TRUE(r->flipX());
    EXPECT_EQ(r->sortingOrder(), 7);
    EXPECT_EQ(r->sortingLayerName(), "Entities");
    auto timeline = Timeline(*r);
    // The size is asserted first because the entries are indexed below.
    ASSERT_EQ(timeline.size(), 5u);
    const std::vector<std::string> order = {"D0", "D1", "D2", "D3", "gone"};
    for (size_t i = 0; i < order.size(); ++i) EXPECT_EQ(timeline[i].first, order[i]);
    // 10 frames per second at 100 updates per second: a frame every 0.1 s, to the next whole
    // update (the overshoot is dropped), and the last frame for two periods.
    for (size_t i = 1; i < 4; ++i) EXPECT_NEAR(timeline[i].second - timeline[i - 1].second, 10.5, 0.6) << order[i];
    // Twice the 10 or 11 updates of an ordinary frame, hence 21 with about one either way.
    EXPECT_NEAR(timeline[4].second - timeline[3].second, 21, 1.1);
    EXPECT_EQ(pool_->RunningCount(), 0);
}

TEST_F(EffectsVfxPoolTest, TheFullPoolDropsNewRequestsAndServesTheLowestFreeRendererAgain) {
    EXPECT_EQ(pool_->PooledCount(), 0) << "made at start";
    // The first update runs the pool's start, which creates the full set of 100 renderers.
    Step();
    ASSERT_EQ(pool_->PooledCount(), 100);
    EXPECT_EQ(pool_->PooledRenderer(99)->gameObject().name(), "SpriteRenderer:99");
    EXPECT_EQ(&pool_->PooledRenderer(5)->transform().parent()->gameObject(), &pool_->gameObject());
    EXPECT_FALSE(pool_->PooledRenderer(0)->gameObject().activeSelf());

    // These take renderers 0 to 98, lowest first, which leaves 99 for the punch.
    for (int i = 0; i < 99; ++i) pool_->Play("jump_dust", {}, false, 0, "Default");
    pool_->Play("punch", {}, false, 0, "Default");  // the 100th, ends first
    // Capturing starts after the pool is full, so the message can only come from the next request.
    engine::LogCapture log;
    // The request is dropped with an information message, and no running effect is cut short for
    // it.
    pool_->Play("jump_dust", {}, false, 0, "Default");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "there is no sprite renderer left, skipping this one"));
    EXPECT_EQ(pool_->RunningCount(), 100);
    // A frame at 20 per second lasts 0.05 s, so two periods are 0.1 s or 10 updates. The dust is
    // still running then.
    Step(10);  // the punch (1 frame at 20 per second) is over after two periods
    EXPECT_EQ(pool_->RunningCount(), 99);
    EXPECT_FALSE(pool_->PooledRenderer(99)->gameObject().activeSelf());
    pool_->Play("punch", {9, 9, 0}, false, 0, "Default");
    EXPECT_TRUE(pool_->PooledRenderer(99)->gameObject().activeSelf()) << "the lowest free one";
    EXPECT_EQ(pool_->PooledRenderer(99)->transform().position(), (engine::Vec3{9, 9, 0}));
    // Dust needs three single periods and a double one: 5 * 0.1 s, or 50 updates plus a few for
    // rounding up. The 10 above and these 60 cover that.
    Step(60);
    EXPECT_EQ(pool_->RunningCount(), 0) << "the first 99 played to their end";
}

TEST_F(EffectsVfxPoolTest, KeysIdsAndRatesThatCannotPlayAreReportedAndDropped) {
    Step();
    EXPECT_EQ(pool_->KeyToId("jump_dust"), 0) << "the first entry of a key";
    EXPECT_EQ(pool_->KeyToId("punch"), 1);
    // Keys are compared with their case, and -1 stands for a key that was not found.
    EXPECT_EQ(pool_->KeyToId("Punch"), -1);
    struct Case {
        const char* what;
        std::function<void()> play;
        std::string error;
    };
    // An unknown key ends in the same error as a bad id. The table has four entries, so id 4 is
    // the first one past it.
    const std::vector<Case> cases = {
        {"unknown key", [&] { pool_->Play("woodhew_punch_effect_3", {}, false, 0, "Entities"); }, "incorrect vfx id"},
        {"negative id", [&] { pool_->Play(-1, {}, false, 0, "Entities"); }, "incorrect vfx id"},
        {"id past the table", [&] { pool_->Play(4, {}, false, 0, "Entities"); }, "incorrect vfx id"},
        {"zero rate", [&] { pool_->Play("still", {}, false, 0, "Entities"); }, "frame rate is zero or almost zero!"},
        {"zero rate given", [&] { pool_->Play(Frames({"P0"}), 0.0f, {}, false, 0, "Default"); },
         "frame rate is zero or almost zero!"},
    };
    for (const auto& c : cases) {
        // A fresh capture for each case keeps an earlier error from satisfying a later check.
        engine::LogCapture log;
        c.play();
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.error)) << c.what;
        EXPECT_EQ(pool_->RunningCount(), 0) << c.what;
    }
    ASSERT_NE(pool_->PooledRenderer(0), nullptr);
    // Renderer 0 is the first to be handed out, so one taken and not returned would show up here.
    EXPECT_FALSE(pool_->PooledRenderer(0)->gameObject().activeSelf()) << "no renderer was kept";
}

TEST_F(EffectsVfxPoolTest, FramesGivenByTheCallerPlayWithoutAnOffset) {
    refs_["B0"] = MakeSprite("B0");
    pool_->Play(Frames({"B0"}), 5.0f, {1, 1, 0}, false, 2, "Default");
    auto* r = pool_->PooledRenderer(0);
    // Frames passed in have no table entry to take an offset from, so the position is used as
    // given.
    EXPECT_EQ(r->transform().position(), (engine::Vec3{1, 1, 0}));
    EXPECT_EQ(SpriteName(r->sprite()), "B0");
    auto timeline = Timeline(*r);
    ASSERT_EQ(timeline.size(), 2u);
    // A period is 20 updates, so two are 40, and rounding to a whole update can add one.
    EXPECT_NEAR(timeline[1].second, 41, 1.1) << "one frame at 5 per second: two periods";
}

// Unlike the pool, this effect switches its renderer on and off and leaves the object active, so
// enabled() is what tells whether it shows.
TEST_F(EffectsVfxPoolTest, ASpriteRendererEffectIsHiddenUntilPlayedAndHiddenAgainAfterwards) {
    auto& go = engine::GameObject::Create("Shine");
    go.SetActive(false);
    auto& renderer = go.AddComponent<engine::render::SpriteRenderer>();
    auto& effect = go.AddComponent<Game::Graphics::SpriteRendererAnimationsEffect>();
    SetFields(effect, {{"_frames", {"D0", "D1"}}, {"_frameRate", 10}, {"_spriteRenderer", "r"}},
              {{"D0", refs_["D0"]}, {"D1", refs_["D1"]}, {"r", &renderer}});
    go.SetActive(true);
    EXPECT_FALSE(renderer.enabled());
    Step(5);
    effect.Play();
    EXPECT_TRUE(renderer.enabled());
    EXPECT_EQ(SpriteName(renderer.sprite()), "D0");
    // 0.11 s is just past the 0.1 s of the first frame.
    Step(11);
    EXPECT_EQ(SpriteName(renderer.sprite()), "D1");
    EXPECT_TRUE(effect.IsPlaying());
    Step(25);  // the last frame for two periods
    // 0.25 s after that check is beyond the 0.2 s that the last frame stands.
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_FALSE(renderer.enabled());
}

}  // namespace
