/*
 * Runs two overlay controllers frame by frame and checks when things happen: a reward pop-up that
 * grows, sends a head and hearts to their targets and collapses, and a scream picture that slides
 * in, cycles its sprites, sounds and slides out. Each fixture builds its controller on an inactive
 * object, fills its fields through SetFields, where "#name" in the JSON picks an object from the
 * list beside it, and only then activates it. Durations are frame counts at 0.02 s a frame, so 1.5
 * s reads as 75, with a small tolerance.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "TransitionsTestKit.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/startup/GameEngine.h"
#include "screens/overlays/RewardAnimationController.h"
#include "screens/overlays/WoodhewScreamController.h"

namespace {

using transitionstest::SetFields;

// Measured in the x-y plane only; a difference in z does not count.
float Distance(engine::Vec3 a, engine::Vec3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// --- the reward pop-up ---

class RewardTest : public transitionstest::TransitionsFixture {
protected:
    void SetUp() override {
        TransitionsFixture::SetUp();
        engine::input::InputSystem::Settings s;
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(s));

        auto& go = engine::GameObject::Create("Reward");
        // Kept inactive until every field is filled: activation at the end of SetUp is what starts
        // the controller, and it must find its references in place.
        go.SetActive(false);
        root = &engine::ui::RequireRect(engine::GameObject::Create("Root"));
        // Full size on purpose, so that the zero scale seen by the first test must come from the
        // controller.
        root->SetLocalScale({1, 1, 1});
        flare = &Child("Flare");
        head = &Child("Head");
        // Off the origin, so that a head at (0, 0) after Show has really been put back there.
        head->SetAnchoredPosition({40, 40});
        headTarget = &Target("HeadTarget", {300, 400, 0});
        // The two heart targets are 600 units apart, far more than the 0.5 arrival radius, so one
        // heart cannot count for both at the same moment.
        mainHearts = &Target("Hearts1", {100, 500, 0});
        secondHearts = &Target("Hearts2", {700, 500, 0});
        confetti = &engine::GameObject::Create("Confetti").AddComponent<engine::render::ParticleSystem>();
        // Stopped here, so a system that plays after Show was started by the controller.
        confetti->Stop();
        auto& heartTemplate = engine::GameObject::CreateTemplate("Heart");
        heartTemplate.SetActive(false);
        heart = &engine::ui::RequireRect(heartTemplate);

        reward = &go.AddComponent<Game::UI::RewardAnimationController>();
        SetFields(*reward,
                  R"({"_root": "#root", "_sunFlare": "#flare", "_head": "#head", "_headFlyTargetPosition": "#headTarget",
                      "_heartsMainPlayerTargetPosition": "#main", "_heartsSecondPlayerTargetPosition": "#second",
                      "_confettiParticleSystem": "#confetti", "_heartPrefab": "#heart"})",
                  {{"root", root}, {"flare", flare}, {"head", head}, {"headTarget", headTarget}, {"main", mainHearts},
                   {"second", secondHearts}, {"confetti", confetti}, {"heart", heart}});
        go.SetActive(true);
    }

    // The root must exist before this is called, as the new rect is hung under it.
    engine::ui::RectTransform& Child(const char* name) {
        auto& r = engine::ui::RequireRect(engine::GameObject::Create(name));
        r.SetParent(root, false);
        return r;
    }
    // Targets get no parent, so the root's changing scale leaves their world positions alone.
    static engine::Transform& Target(const char* name, engine::Vec3 at) {
        auto& t = engine::GameObject::Create(name).transform();
        t.SetPosition(at);
        return t;
    }
    // The flying hearts: every child of the root but the flare and the head.
    std::vector<engine::Transform*> Hearts() const {
        std::vector<engine::Transform*> out;
        // Hearts already marked for destruction are passed over, so a finished heart stops
        // counting even while it is still listed as a child.
        for (auto* c : root->children())
            if (c != flare && c != head && !c->gameObject().IsDestroying()) out.push_back(c);
        return out;
    }
    // Tells something only after Show, which puts the head at exactly (0, 0); the fixture's own
    // (40, 40) would count as moved too.
    bool HeadMoved() const { return head->anchoredPosition() != engine::Vec2{0, 0}; }

    engine::ui::RectTransform *root = nullptr, *flare = nullptr, *head = nullptr, *heart = nullptr;
    engine::Transform *headTarget = nullptr, *mainHearts = nullptr, *secondHearts = nullptr;
    engine::render::ParticleSystem* confetti = nullptr;
    Game::UI::RewardAnimationController* reward = nullptr;
};

TEST_F(RewardTest, StartsCollapsedAndTheFlareKeepsTurning) {
    EXPECT_EQ(root->localScale(), engine::Vec3(0, 0, 0));
    Step(10);
    // Ten frames are 0.2 s, which at 120 degrees a second makes 24 degrees.
    EXPECT_NEAR(flare->localEulerAngles().z, 120 * 0.2f, 0.01f);
}

// One hero plays here: the second player's hearts follow the players' input devices, which live
// in game_flow (tests/game/flow/InputPlayersRewardTest.cpp).
TEST_F(RewardTest, ShowGrowsFliesTheHeadAndSendsFourHeartsToTheHero) {
    engine::LogCapture log;
    reward->Show();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "showing reward animation"));
    // No frame has passed since Show, so these lines check the starting pose it sets at once: the
    // root at nothing, the head enlarged and centred.
    EXPECT_EQ(root->localScale(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(head->localScale(), engine::Vec3(1.5f, 1.5f, 1));
    EXPECT_EQ(head->anchoredPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(flare->localScale(), engine::Vec3(1, 1, 1));
    EXPECT_TRUE(confetti->IsPlaying());

    // Growing takes 20 frames, or 0.4 s. The counts follow one another, so the head's 75 frames
    // start when the root reaches full size, about 95 frames after Show.
    EXPECT_NEAR(FramesUntil([&] { return root->localScale().x == 1; }), 20, 1);
    EXPECT_NEAR(FramesUntil([&] { return HeadMoved(); }), 75, 2) << "the head waits 1.5 s";
    EXPECT_EQ(Hearts().size(), 4u) << "the hearts leave with the head";

    // Every heart reaches its hero's hearts, then all are gone and the pop-up collapses.
    std::set<engine::Transform*> reachedMain, reachedSecond;
    // Latched at the first arrival, so the scale is checked once, while the head is still visible;
    // it shrinks to nothing afterwards.
    bool headArrived = false;
    int frames = FramesUntil([&] {
        // Under the collapsed root every position reads as the root's, so arrivals count on the way.
        if (!headArrived && root->localScale().x == 1 && Distance(head->position(), headTarget->position()) < 0.01f) {
            headArrived = true;
            EXPECT_GT(head->localScale().x, 0);
        }
        for (auto* h : Hearts()) {
            if (Distance(h->position(), mainHearts->position()) < 0.5f) reachedMain.insert(h);
            if (Distance(h->position(), secondHearts->position()) < 0.5f) reachedSecond.insert(h);
        }
        return root->localScale().x == 0;
    });
    EXPECT_NEAR(frames, 160, 2) << "3 s, then 0.2 s of shrinking";
    EXPECT_EQ(reachedMain.size(), 4u);
    EXPECT_EQ(reachedSecond.size(), 0u);
    EXPECT_TRUE(headArrived);
    EXPECT_EQ(head->localScale().x, 0) << "the head shrinks once it arrives";
    // The hearts have to be gone one frame after the collapse, not in the very frame of it.
    Step();
    EXPECT_TRUE(Hearts().empty());
}

// Calls Show a second time while the first show's hearts are in the air, and follows both: the
// pop-up starts over, the old hearts finish their flight.
TEST_F(RewardTest, ShowWhileRunningRestartsFromZeroAndFlyingHeartsFinish) {
    reward->Show();
    ASSERT_GT(FramesUntil([&] { return HeadMoved(); }), 0);
    // 40 frames put the hearts 0.8 s into their 3 s, leaving 2.2 s, which is the 110 frames
    // expected below.
    Step(40);
    // Held as Ref and not as plain pointers, because the hearts are destroyed while they are being
    // watched; the count tests each reference before using it.
    std::vector<engine::Ref<engine::GameObject>> flying;
    for (auto* h : Hearts()) flying.emplace_back(&h->gameObject());
    ASSERT_EQ(flying.size(), 4u);
    auto flyingCount = [&] {
        return std::count_if(flying.begin(), flying.end(), [](auto& r) { return r && !r->IsDestroying(); });
    };

    reward->Show();
    EXPECT_EQ(root->localScale(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(head->anchoredPosition(), engine::Vec2(0, 0));
    Step();
    EXPECT_EQ(flyingCount(), 4) << "the hearts already out are not cut short";
    EXPECT_NEAR(FramesUntil([&] { return flyingCount() == 0; }), 110, 3) << "the last one ends 3 s after it left";
    // About 131 frames have now passed since the second Show. The first show's collapse would have
    // run from about frame 110 to 120, while the second's own is due only near frame 245, so a
    // full-size root proves the old one was dropped.
    Step(20);
    EXPECT_EQ(root->localScale().x, 1) << "the first show's collapse was cancelled";
}

// --- the hero's scream ---

class ScreamTest : public transitionstest::TransitionsFixture {
protected:
    void SetUp() override {
        TransitionsFixture::SetUp();
        engine::Engine::Get().AddSystem(std::make_unique<engine::audio::AudioSystem>());
        // The sprites have no texture because the tests only compare their addresses. The fixture
        // owns them and hands out bare pointers, so they have to stay in this vector as long as
        // the controller is in use.
        for (int i = 0; i < 3; ++i)
            frames.push_back(std::make_unique<engine::render::Sprite>(nullptr, engine::Rect{0, 0, 8, 8}));
    }
    void TearDown() override {
        // The platform is static and outlives the test, so the mobile case would otherwise carry
        // over into the tests that run next.
        Game::GameEngine::Platform = Game::GameEngine::GamePlatform::Desktop;
        TransitionsFixture::TearDown();
    }
    // Called by the tests and not by SetUp, so a test can choose the platform before the
    // controller is activated. A second call builds a new set and points image, sound and scream
    // at it.
    void Build() {
        auto& go = engine::GameObject::Create("Scream");
        go.SetActive(false);
        auto& headGo = engine::GameObject::Create("Woodhew");
        auto& rect = engine::ui::RequireRect(headGo);
        // The height decides the resting places: half of 200 gives 100 when visible and -100 when
        // hidden. The x of 30 is there to show whether the controller keeps it.
        rect.SetSizeDelta({120, 200});
        rect.SetAnchoredPosition({30, 5});
        image = &headGo.AddComponent<engine::ui::Image>();
        sound = &go.AddComponent<engine::audio::AudioSource>();
        // Without this the source could play on activation, and isPlaying would no longer mean
        // that the head has screamed.
        sound->SetPlayOnAwake(false);
        // 48000 samples on one channel at 48000 a second make a clip of one second.
        sound->SetClip(engine::audio::AudioClip::Create("scream", std::vector<float>(48000, 0.1f), 1, 48000));
        scream = &go.AddComponent<Game::UI::WoodhewScreamController>();
        // The 999s are deliberately unusable heights; the controller has to replace them with ones
        // worked out from the picture.
        SetFields(*scream,
                  R"({"_woodhew": "#head", "_screamFrames": ["#f0", "#f1", "#f2"], "_screamAudioSource": "#sound",
                      "_visibleY": 999, "_hiddenY": 999})",
                  {{"head", image}, {"sound", sound}, {"f0", frames[0].get()}, {"f1", frames[1].get()}, {"f2", frames[2].get()}});
        go.SetActive(true);
    }
    engine::ui::RectTransform& rect() const { return image->rectTransform(); }
    float y() const { return rect().anchoredPosition().y; }

    std::vector<std::unique_ptr<engine::render::Sprite>> frames;
    engine::ui::Image* image = nullptr;
    engine::audio::AudioSource* sound = nullptr;
    Game::UI::WoodhewScreamController* scream = nullptr;
};

TEST_F(ScreamTest, StartsHiddenByItsOwnHeightAndOnMobileAtTheBottomEdge) {
    struct Case {
        Game::GameEngine::GamePlatform platform;
        engine::Vec2 anchor, pivot;
        float x;
    };
    // Desktop keeps the centred anchors and the x of 30; mobile moves the anchors to (0.9, 0) and
    // the pivot to the right edge and sets x to 0. The hidden height is -100 for both.
    const Case cases[] = {{Game::GameEngine::GamePlatform::Desktop, {0.5f, 0.5f}, {0.5f, 0.5f}, 30},
                          {Game::GameEngine::GamePlatform::Mobile, {0.9f, 0}, {1, 0.5f}, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.platform));
        // Must come before Build, which activates the controller.
        Game::GameEngine::Platform = c.platform;
        Build();
        EXPECT_FLOAT_EQ(scream->visibleY(), 100) << "values from the scene are replaced";
        EXPECT_FLOAT_EQ(scream->hiddenY(), -100);
        EXPECT_EQ(rect().anchoredPosition(), engine::Vec2(c.x, -100));
        EXPECT_EQ(rect().anchorMin(), c.anchor);
        EXPECT_EQ(rect().anchorMax(), c.anchor);
        EXPECT_EQ(rect().pivot(), c.pivot);
        EXPECT_FALSE(image->enabled());
    }
}

TEST_F(ScreamTest, ScreamSlidesInAnimatesScreamsStaysUpAndSlidesOut) {
    Build();
    engine::LogCapture log;
    scream->Scream();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "showing woodhew scream"));
    EXPECT_TRUE(image->enabled());

    std::vector<int> shown;  // frame indices in the order they appear
    // Runs once a frame inside the FramesUntil conditions. It notes an index only when it changes,
    // so a sprite that stays for 5 frames, 0.1 s, gives one entry, and it checks that the picture
    // shows the sprite the index names.
    auto watch = [&] {
        if (!scream->IsAnimating()) return;
        EXPECT_EQ(image->sprite(), frames[static_cast<size_t>(scream->frameIndex())].get());
        if (shown.empty() || shown.back() != scream->frameIndex()) shown.push_back(scream->frameIndex());
    };
    // The three waits are 0.2 s of sliding in, 1.5 s of staying up and 0.2 s of sliding out.
    EXPECT_NEAR(FramesUntil([&] { watch(); return sound->isPlaying(); }), 10, 1) << "it screams once the head is up";
    EXPECT_FLOAT_EQ(y(), 100);
    EXPECT_NEAR(FramesUntil([&] { watch(); return y() < 100; }), 75, 1);
    EXPECT_NEAR(FramesUntil([&] { watch(); return !image->enabled(); }), 10, 1);
    EXPECT_FLOAT_EQ(y(), -100);
    EXPECT_FALSE(scream->IsAnimating());
    ASSERT_GE(shown.size(), 6u);
    // The first index seen is 1, not 0: the animation has moved on by the time it is first
    // watched.
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 6), (std::vector<int>{1, 2, 0, 1, 2, 0}))
        << "10 frames a second, round the list";
    const engine::render::Sprite* last = image->sprite();
    // 20 frames are 0.4 s, enough for four changes if the animation still ran. Four steps round
    // three sprites end on the next one, so an unchanged sprite shows that it stopped.
    Step(20);
    EXPECT_EQ(image->sprite(), last) << "hidden, the animation stops";
}

TEST_F(ScreamTest, ScreamWhileUpKeepsTheHeadUpAndStartsTheStayOver) {
    Build();
    scream->Scream();
    ASSERT_GT(FramesUntil([&] { return y() == 100; }), 0);
    // One second into the 1.5 s stay. Were the stay not restarted, the head would leave after 25
    // more frames.
    Step(50);
    // Silenced so that isPlaying can only turn true again through the second scream.
    sound->Stop();
    scream->Scream();
    EXPECT_NEAR(FramesUntil([&] {
                    EXPECT_FLOAT_EQ(y(), 100);
                    return sound->isPlaying();
                }),
                10, 1)
        << "the scream sounds again";
    // The 75 frames start when the sound does, about 10 frames after the second call, so the head
    // stays up for about 85 frames in all.
    EXPECT_NEAR(FramesUntil([&] { return y() < 100; }), 75, 1) << "a whole stay from the second scream";
}

}  // namespace
