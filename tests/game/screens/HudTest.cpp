/*
 * Checks the score counter, hearts, lives, letters row, danger alert and boss bar, and the loading
 * screen's level text. A view is built on an inactive object, its fields are filled from JSON with
 * "#name" references, and activating the object makes it start up with everything in place. The
 * tests then drive it through what it watches, such as an IntValue, a world event or a model, and
 * step frames of 0.02 s where it animates. Calculations such as NextVisibleScore and EasedFill are
 * also checked directly from tables.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TransitionsTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/model/GameModel.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/EnteredDangerZone.h"
#include "foundation/world_events/events/HewingLettersCollected.h"
#include "screens/hud/BulldozerBossStatisticsViewController.h"
#include "screens/hud/DangerZoneViewController.h"
#include "screens/hud/GameplayViewController.h"
#include "screens/hud/HealthPoints.h"
#include "screens/hud/HewingLettersView.h"
#include "screens/hud/IBulldozerEngineHealth.h"
#include "screens/hud/LivesText.h"
#include "screens/ui_controller/LoadingScreenViewController.h"

namespace {

using Game::UI::ViewControllers::GameplayViewController;
using QTools::Modules::ScriptableValues::IntValue;
namespace WorldEvents = Game::Gameplay::WorldEvents;

class Hud : public transitionstest::TransitionsFixture {
protected:
    void TearDown() override {
        // World events and localization are static state, so both are reset here or they would
        // leak into the next test.
        WorldEvents::WorldSimulation::Reset();
        LocalizationSystem::ResetForTests();
        TransitionsFixture::TearDown();
    }
    static engine::GameObject& UIObject(const char* name, engine::GameObject* parent = nullptr) {
        auto& go = engine::GameObject::Create(name);
        auto& rect = engine::ui::RequireRect(go);
        if (parent) rect.SetParent(&parent->transform(), false);
        return go;
    }
    IntValue& Value(int initial) {
        auto& v = *values_.emplace_back(std::make_unique<IntValue>());
        v.SetValue(initial);
        return v;
    }
    // Held by pointer so that references handed out by Value stay valid when the vector grows. The
    // fixture owns them, so they also outlive the scene, which TearDown takes down first.
    std::vector<std::unique_ptr<IntValue>> values_;
};

TEST_F(Hud, TheScoreCountsUpByFivePerFrameAndDropsAtOnce) {
    struct Row {
        int visible, score, frames, shownAfterOneFrame;
    };
    const Row rows[] = {
        {0, 100, 20, 5},      // +100: twenty frames of five
        {0, 3, 1, 3},         // less than a step: at once
        {12345, 0, 1, 0},     // a reset shows the new score at once
        {7, 7, 0, 7},         // caught up: nothing
    };
    for (const Row& r : rows) {
        int v = r.visible, frames = 0;
        EXPECT_EQ(GameplayViewController::NextVisibleScore(v, r.score), r.shownAfterOneFrame);
        // The limit of 1000 frames turns a count that never arrives into a failed check instead of
        // an endless loop.
        while (v != r.score && frames < 1000) {
            v = GameplayViewController::NextVisibleScore(v, r.score);
            ++frames;
        }
        EXPECT_EQ(frames, r.frames) << r.visible << " -> " << r.score;
    }
    EXPECT_EQ(GameplayViewController::FormatScore(0), "0000000");
    EXPECT_EQ(GameplayViewController::FormatScore(4321), "0004321");
    EXPECT_EQ(GameplayViewController::FormatScore(123456789), "123456789") << "padded, never cut";
}

TEST_F(Hud, TheScreenShowsTheScoreWhenEnabledThenCountsFromWhatItShowed) {
    auto& scoreSystem = *Game::CoreSystems::ScoreSystem::Instance();
    auto& screen = UIObject("Gameplay");
    // Inactive until the score is 100, so that the enable finds a score that differs from the
    // counter's start.
    screen.SetActive(false);
    auto& text = UIObject("Score", &screen).AddComponent<BitmapText>();
    auto& hud = screen.AddComponent<GameplayViewController>();
    transitionstest::SetFields(hud, R"({"_scoreText": "#text"})", {{"text", &text}});
    scoreSystem.AddScore(100);
    screen.SetActive(true);
    EXPECT_EQ(text.Text(), "0000100") << "the enable shows the score itself";
    Step();
    // The enable wrote the score as text without moving the counter, which still stands at 0. One
    // frame makes it 5, and the 19 frames below bring it to 20 * 5 = 100.
    EXPECT_EQ(text.Text(), "0000005") << "then the count-up starts from the shown value";
    Step(19);
    EXPECT_EQ(text.Text(), "0000100");
    scoreSystem.Reset();
    Step();
    EXPECT_EQ(text.Text(), "0000000");
}

TEST_F(Hud, HeartsFillTheirSlotsUpToTheHealthAndFollowIt) {
    // The two sprites are alike in content and have no texture; the test tells them apart by
    // address alone.
    engine::render::Sprite full(nullptr, engine::Rect{0, 0, 8, 8}), empty(nullptr, engine::Rect{0, 0, 8, 8});
    auto& row = UIObject("Hearts");
    row.SetActive(false);
    std::vector<engine::ui::Image*> slots;
    std::map<std::string, engine::Object*> refs{{"full", &full}, {"empty", &empty}};
    for (int i = 0; i < 4; ++i) {
        slots.push_back(&UIObject("Slot", &row).AddComponent<engine::ui::Image>());
        // The keys s0 to s3 must match the "#s0" to "#s3" references in the JSON below.
        refs["s" + std::to_string(i)] = slots.back();
    }
    auto& hearts = row.AddComponent<Game::UI::Views::HealthPoints>();
    transitionstest::SetFields(hearts, R"({"_heartsImages": ["#s0", "#s1", "#s2", "#s3"], "_heartSprite": "#full",
                                           "_heartEmptySlotSprite": "#empty"})", refs);
    IntValue& health = Value(2);
    hearts.SetHealthPoints(&health);  // inactive: bound on the next enable
    row.SetActive(true);
    auto fullCount = [&] {
        int n = 0;
        for (auto* s : slots) n += s->sprite() == &full ? 1 : 0;
        return n;
    };
    EXPECT_EQ(fullCount(), 2);
    // The order matters: 0 empties the row, 4 fills it, 6 exceeds the four slots and must still
    // show 4, and 3 then has to empty a slot again. No frame is stepped, so the redraw happens
    // inside SetValue.
    for (int value : {0, 4, 6, 3}) {
        health.SetValue(value);
        EXPECT_EQ(fullCount(), std::min(value, 4)) << value;
    }
    IntValue& other = Value(1);
    hearts.SetHealthPoints(&other);
    EXPECT_EQ(fullCount(), 1) << "rebinding redraws at once";
    // A view still listening to the first value would now fill all four slots.
    health.SetValue(4);
    EXPECT_EQ(fullCount(), 1) << "the old value is no longer followed";
}

TEST_F(Hud, LivesReadAsACountWithAnX) {
    auto& go = UIObject("Lives");
    go.SetActive(false);
    auto& text = go.AddComponent<BitmapText>();
    auto& lives = go.AddComponent<Game::UI::Views::LivesText>();
    IntValue& value = Value(3);
    transitionstest::SetFields(lives, R"({"_text": "#text", "_lives": "#lives"})", {{"text", &text}, {"lives", &value}});
    go.SetActive(true);
    EXPECT_EQ(text.Text(), "3x");
    // Read back without a step: the text follows the change at once.
    value.SetValue(0);
    EXPECT_EQ(text.Text(), "0x");
}

TEST_F(Hud, TheLettersRowBobsAfterTheSixthLetterThenSlidesAwayAndStartsHiddenWhenAllAreHeld) {
    Game::Model::GameModel model;
    auto& row = UIObject("Letters");
    row.SetActive(false);
    auto& letter = UIObject("Letter", &row).GetComponent<engine::ui::RectTransform>()->gameObject();
    auto* rect = letter.GetComponent<engine::ui::RectTransform>();
    // The row's resting place. The checks below refer to it: bobbing stays around y = 20, and
    // sliding away ends 200 higher, at 220.
    rect->SetAnchoredPosition({10, 20});
    auto& view = row.AddComponent<Game::UI::Views::HewingLettersView>();
    transitionstest::SetFields(view, R"({"_gameModel": "#model", "_letters": [{"Transform": "#l"}]})",
                               {{"model", &model}, {"l", rect}});
    row.SetActive(true);
    EXPECT_EQ(view.State(), Game::UI::Views::HewingLettersView::LettersStates::Idle);

    WorldEvents::WorldSimulation::FireEvent<WorldEvents::Events::HewingLettersCollected>();
    // The state changes while the event is being fired, before any frame runs.
    EXPECT_EQ(view.State(), Game::UI::Views::HewingLettersView::LettersStates::CollectedAnimation);
    Step(340);  // 6.8 s at 0.02 s
    EXPECT_EQ(view.State(), Game::UI::Views::HewingLettersView::LettersStates::CollectedAnimation);
    EXPECT_NEAR(rect->anchoredPosition().y, 20, 5.01f) << "bobbing around its place";
    // Now 360 frames, or 7.2 s, have passed, so the change to Hidden falls between 6.8 s and 7.2
    // s.
    Step(20);
    EXPECT_EQ(view.State(), Game::UI::Views::HewingLettersView::LettersStates::Hidden);
    // Hidden is set when the slide begins, not when it ends, so the row gets 10 s to reach its
    // end.
    Step(500);
    EXPECT_NEAR(rect->anchoredPosition().y, 220, 1.0f) << "slid up out of view";

    // Six indices make the set complete, and a restart then goes straight to Hidden without the
    // animation. With two of them, the same call brings the row back to Idle.
    model.CollectedLettersIndices = {0, 1, 2, 3, 4, 5};
    view.HandleRestart();
    EXPECT_EQ(view.State(), Game::UI::Views::HewingLettersView::LettersStates::Hidden);
    model.CollectedLettersIndices = {0, 1};
    view.HandleRestart();
    EXPECT_EQ(view.State(), Game::UI::Views::HewingLettersView::LettersStates::Idle);
}

TEST_F(Hud, ASecondFightRestartsTheDangerAlertFromTransparent) {
    auto& go = UIObject("Danger");
    go.SetActive(false);
    auto& root = UIObject("Root", &go);
    auto& bar = UIObject("Bar", &root).AddComponent<engine::ui::Image>();
    auto& fight = UIObject("Fight", &root).AddComponent<engine::ui::Text>();
    auto& alert = go.AddComponent<Game::UI::ViewControllers::DangerZoneViewController>();
    transitionstest::SetFields(alert, R"({"_root": "#root", "_dangerBars": ["#bar"], "_fightText": "#text"})",
                               {{"root", &root}, {"bar", &bar}, {"text", &fight}});
    go.SetActive(true);
    EXPECT_FALSE(root.activeSelf());

    WorldEvents::WorldSimulation::FireEvent<WorldEvents::Events::EnteredDangerZone>();
    Step(25);  // 0.5 s: faded in and shown
    EXPECT_TRUE(root.activeSelf());
    EXPECT_NEAR(bar.color().a, 1, 1e-3f);
    WorldEvents::WorldSimulation::FireEvent<WorldEvents::Events::EnteredDangerZone>();
    // Checked before any frame runs, so the event itself has to put the bar back to transparent.
    EXPECT_NEAR(bar.color().a, 0, 1e-3f) << "restarted from the beginning";
    // 175 frames are 3.5 s after the second event. The first alert would have ended 3.59 - 0.5 =
    // 3.09 s after it, the restarted one ends at 3.59 s; the 20 frames below reach 3.9 s.
    Step(25 + 150);  // past the first alert's end: the restarted one still shows
    EXPECT_TRUE(root.activeSelf());
    Step(20);
    EXPECT_FALSE(root.activeSelf()) << "0.39 + 3 + 0.2 s after the second fight";
}

// The bulldozer's engine as the bar sees it.
struct EngineHealth : engine::Behaviour, Game::UI::IBulldozerEngineHealth {
    // Plain fields, so a test can change the health between frames.
    int health = 10, max = 10;
    int HealthPoints() const override { return health; }
    int MaxHealthPoints() const override { return max; }
};

TEST_F(Hud, TheBossBarEasesTowardsTheEnginesHealthAndSlidesAway) {
    using Game::UI::ViewControllers::BulldozerBossStatisticsViewController;
    struct Row {
        float fill;
        int health, max;
        float dt, next;
    };
    // The rows fit a step of 5 * dt of the gap, capped at the whole gap. From 1 towards 0.7 at
    // 0.02 s that is 0.1 * 0.3 = 0.03, giving 0.97. Health outside 0 to max counts as the nearer
    // end: 20 of 10 aims at 1, -3 at 0. A max of 0 would otherwise mean a division by zero.
    const Row rows[] = {
        {1, 7, 10, 0.02f, 0.97f},  // a tenth of the gap at 0.02 s
        {1, 7, 10, 0.5f, 0.7f},    // a long frame lands on the target, not past it
        {0.5f, 20, 10, 0.1f, 0.75f},
        {0.5f, -3, 10, 0.1f, 0.25f},
        {0.4f, 0, 0, 0.1f, 0.4f},  // no health known yet: left alone
    };
    for (const Row& r : rows)
        EXPECT_NEAR(BulldozerBossStatisticsViewController::EasedFill(r.fill, r.health, r.max, r.dt), r.next, 1e-5f)
            << r.fill << " " << r.health << "/" << r.max;

    auto& go = UIObject("BossBar");
    go.SetActive(false);
    auto& bar = UIObject("Bar", &go);
    auto& fill = UIObject("Fill", &bar).AddComponent<engine::ui::Image>();
    // Starts away from full on purpose, so the 1 expected after the first frame must come from the
    // view.
    fill.SetFillAmount(0.2f);
    auto& engineHealth = go.AddComponent<EngineHealth>();
    auto& view = go.AddComponent<BulldozerBossStatisticsViewController>();
    auto* rect = bar.GetComponent<engine::ui::RectTransform>();
    rect->SetAnchoredPosition({0, -40});
    transitionstest::SetFields(view, R"({"_bulldozerEngineHealth": "#health", "_healthBar": "#bar", "_fill": "#fill"})",
                               {{"health", &engineHealth}, {"bar", rect}, {"fill", &fill}});
    go.SetActive(true);
    Step();
    EXPECT_NEAR(fill.fillAmount(), 1, 1e-5f) << "full before the first frame";
    engineHealth.health = 7;
    Step();
    EXPECT_NEAR(fill.fillAmount(), 0.97f, 1e-4f);
    // Each frame leaves nine tenths of the gap, so after 100 frames 0.27 has shrunk to less than
    // 0.00001.
    Step(100);
    EXPECT_NEAR(fill.fillAmount(), 0.7f, 1e-3f);

    view.HideHealthBar();
    // Within 0.5 s the bar has moved 500 up, from -40 to 460.
    Step(25);
    EXPECT_NEAR(rect->anchoredPosition().y, 460, 1e-3f);
}

TEST_F(Hud, TheLoadingScreenNamesWorldAndLevelOfTheIndex) {
    LocalizationSystem::LoadFromText("Key,English\nlevel_xx,Level {0}", "Localization.csv");
    LocalizationSystem::SetSelectedLanguage("English");
    // The index counts from 0 and the expected names fit five levels to a world: 7 / 5 + 1 = 2 and
    // 7 % 5 + 1 = 3. Index 5 is the first one past a world's end.
    EXPECT_EQ(Game::UI::LoadingScreenViewController::LevelText(7), "Level 2 - 3");
    EXPECT_EQ(Game::UI::LoadingScreenViewController::LevelText(0), "Level 1 - 1");
    EXPECT_EQ(Game::UI::LoadingScreenViewController::LevelText(5), "Level 2 - 1");
}

}  // namespace
