/*
 * Checks the screens shown when a level ends or is paused: the score count-up after a success, the
 * game-over screens and the pause popup. A screen is put together on an inactive object, its
 * designer fields are filled from JSON in which "#name" points into a map of objects, and it is
 * then activated, so its enable logic finds the references in place. Actions are handed over as
 * callbacks, and the tests fix when such a callback may run, how often, and what clears it. Timed
 * behaviour is counted in frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TransitionsTestKit.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/model/GameModel.h"
#include "screens/results/GameOverViewController.h"
#include "screens/results/PauseViewControllerMobile.h"
#include "screens/results/SuccessViewController.h"

namespace {

using Game::UI::SuccessScoreValues;
using Game::UI::ViewControllers::SuccessViewController;

// Builds an object that has a rect from the start; the fixture below relies on this when it
// fetches the RectTransform of the root objects without adding one.
engine::GameObject& UIObject(const char* name, engine::GameObject* parent = nullptr) {
    auto& go = engine::GameObject::Create(name);
    auto& rect = engine::ui::RequireRect(go);
    if (parent) rect.SetParent(&parent->transform(), false);
    return go;
}

// A complete success screen with stand-alone texts, images and roots for the controller to fill
// in. Tests call view->Init to begin a showing and then read the widgets.
class LevelComplete : public transitionstest::TransitionsFixture {
protected:
    void SetUp() override {
        TransitionsFixture::SetUp();
        // The table has to be loaded before the language is chosen. In the level text, {0} takes
        // the joined numbers, so Init with 1 and 1 gives "Level 1 - 1 complete".
        LocalizationSystem::LoadFromText(
            "Key,English\nno_bonus,No bonus\nlevel_xx_complete,Level {0} complete", "Localization.csv");
        LocalizationSystem::SetSelectedLanguage("English");
        screen = &UIObject("LevelComplete");
        screen->SetActive(false);
        // Keys are the names used after "#" in the JSON below; values are the objects put into the
        // fields.
        std::map<std::string, engine::Object*> refs{{"model", &model}};
        for (const char* row : {"collected", "letters", "lives", "animals", "level"})
            refs[row] = texts[row] = &UIObject(row, screen).AddComponent<engine::ui::Text>();
        refs["total"] = total = &UIObject("Total", screen).AddComponent<BitmapText>();
        for (const char* root : {"lettersRoot", "animalsRoot", "totalRoot"})
            refs[root] = roots[root] = UIObject(root, screen).GetComponent<engine::ui::RectTransform>();
        continueText = &UIObject("Continue", screen);
        refs["continue"] = continueText;
        std::string letterRefs;
        // The six images share an object name, so the keys l0 to l5 tell them apart. letterRefs
        // grows into "#l0", "#l1" and so on, in order, because a letter's index in the model
        // selects the image at that place.
        for (int i = 0; i < 6; ++i) {
            letters.push_back(&UIObject("Letter", screen).AddComponent<engine::ui::Image>());
            refs["l" + std::to_string(i)] = letters.back();
            letterRefs += (i ? ", " : "") + std::string("\"#l") + std::to_string(i) + "\"";
        }
        view = &screen->AddComponent<SuccessViewController>();
        // The two Y values are the total's positions on a boss level and on a normal one; the
        // boss-level test expects exactly these numbers.
        transitionstest::SetFields(*view, R"({"_collectedScore": "#collected", "_hewingLettersScore": "#letters",
            "_lifesScore": "#lives", "_rescuedAnimalsScore": "#animals", "_totalScore": "#total",
            "_continueText": "#continue", "_levelText": "#level", "_hewingRoot": "#lettersRoot",
            "_rescuedAnimalsRoot": "#animalsRoot", "_totalScoreRoot": "#totalRoot",
            "_totalScoreRootPositionYBossLevel": -20, "_totalScoreRootPositionY": -130, "_gameModel": "#model",
            "_letters": [)" + letterRefs + "]}",
                                   refs);
        screen->SetActive(true);
    }
    void TearDown() override {
        // The loaded table and the chosen language are static state and would otherwise carry over
        // into the next test.
        LocalizationSystem::ResetForTests();
        TransitionsFixture::TearDown();
    }
    // The name must be one of the row keys from SetUp: looking up another in the map would add a
    // null pointer and then read through it.
    std::string Row(const char* name) { return texts[name]->text(); }

    Game::Model::GameModel model;
    engine::GameObject* screen = nullptr;
    std::map<std::string, engine::ui::Text*> texts;
    std::map<std::string, engine::ui::RectTransform*> roots;
    BitmapText* total = nullptr;
    engine::GameObject* continueText = nullptr;
    std::vector<engine::ui::Image*> letters;
    SuccessViewController* view = nullptr;
};

TEST_F(LevelComplete, TheRowsCountUpAfterASecondAndTheTotalBetweenOneAndAHalfAndTwoAndAHalf) {
    int continued = 0;
    // 1234 for collected items and 2000 for lives, so the total to reach is 3234. The rows count
    // from 1 s to 2 s and the total from 1.5 s to 2.5 s, so the two overlap.
    view->Init([&] { ++continued; }, 1, 1, false, SuccessScoreValues{1234, 0, 2000, 0});
    EXPECT_EQ(Row("level"), "Level 1 - 1 complete");
    EXPECT_EQ(Row("letters"), "No bonus") << "no letters bonus is said at once";
    EXPECT_FALSE(continueText->activeSelf());
    Step(45);  // 0.9 s
    EXPECT_EQ(Row("collected"), "0");
    EXPECT_EQ(Row("lives"), "0");
    Step(30);  // 1.5 s: halfway through the rows
    // Half of 1234 is 617. The wide bounds allow for frame rounding but still rule out a row that
    // has not started or has already finished.
    const int halfway = std::stoi(Row("collected"));
    EXPECT_GT(halfway, 400);
    EXPECT_LT(halfway, 800);
    EXPECT_EQ(total->Text(), "0");
    Step(30);  // 2.1 s
    EXPECT_EQ(Row("collected"), "1234");
    EXPECT_EQ(Row("lives"), "2000");
    // A zero here stays "0"; the "No bonus" wording belongs to the letters row.
    EXPECT_EQ(Row("animals"), "0");
    EXPECT_EQ(Row("letters"), "No bonus");
    EXPECT_TRUE(continueText->activeSelf()) << "continue is offered from 2 s";
    // At 2.1 s the total is about 0.6 of the way through its own second, so it must lie strictly
    // between its ends.
    const int totalMidway = std::stoi(total->Text());
    EXPECT_GT(totalMidway, 0);
    EXPECT_LT(totalMidway, 3234);
    Step(25);  // 2.6 s
    EXPECT_EQ(total->Text(), "3234");
    EXPECT_EQ(continued, 0) << "nothing was pressed";
}

TEST_F(LevelComplete, AClickBefore2SecondsIsIgnoredAndTheFirstFromThenOnContinuesOnce) {
    engine::input::InputSystem::Settings settings;
    settings.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
    engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(settings));
    // Run before Init, so this frame does not count towards the 2 s that the clicks are timed
    // against.
    Step();
    ASSERT_NE(engine::input::InputSystem::Current(), nullptr);
    auto& input = *engine::input::InputSystem::Current();
    // Press and release go into separate frames, so a click takes two frames and its press falls
    // in the first of them.
    auto click = [&] {
        input.Feed({engine::input::InputEdge::Kind::MouseButton, 0, 0, true});
        Step();
        input.Feed({engine::input::InputEdge::Kind::MouseButton, 0, 0, false});
        Step();
    };
    int continued = 0;
    view->Init([&] { ++continued; }, 1, 1, false, SuccessScoreValues{});
    // The press comes in frame 95 and the release in 96; three more frames lead to 99, which puts
    // the next press in frame 100, exactly 2.0 s.
    Step(94);
    click();  // pressed in frame 95: 1.9 s
    EXPECT_EQ(continued, 0);
    EXPECT_FALSE(continueText->activeSelf());
    Step(3);
    click();  // frame 100: 2.0 s
    EXPECT_EQ(continued, 1);
    EXPECT_TRUE(continueText->activeSelf());
    click();
    EXPECT_EQ(continued, 1) << "only the first press counts";
}

TEST_F(LevelComplete, ARowShowsTheTruncatedShareOfItsTargetAndEndsOnIt) {
    struct Row {
        float timer;
        int target, shown;
    };
    // The share is cut off, not rounded: 0.999 of 3 is 2.997 and shows 2. A timer past the
    // duration stays at the target, so 5 s still gives 1000.
    const Row rows[] = {{0, 1000, 0}, {0.1f, 1000, 100}, {0.55f, 1000, 550}, {0.999f, 3, 2}, {1.0f, 1000, 1000}, {5, 1000, 1000}};
    for (const Row& r : rows) EXPECT_EQ(SuccessViewController::CountedValue(r.timer, r.target, 1), r.shown) << r.timer;
    // With no duration there is no share to compute, and the target is returned instead of a
    // division by zero.
    EXPECT_EQ(SuccessViewController::CountedValue(0, 7, 0), 7) << "a zero duration shows the target";
}

TEST_F(LevelComplete, CollectedLettersAreWhiteTheOthersDisabledAndABossLevelHidesTwoRows) {
    // Set before Init, which colours the letters from these indices: images 0, 2 and 5 turn white.
    model.CollectedLettersIndices = {0, 2, 5};
    // The letters and animals rows are hidden for a boss level whatever their scores, and the
    // total moves to y -20 to suit the shorter list.
    view->Init(nullptr, 2, 5, true, SuccessScoreValues{0, 10000, 1000, 5000});
    const engine::Color white{1, 1, 1, 1}, disabled{0, 0, 0, 1};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(letters[i]->color(), (i == 0 || i == 2 || i == 5) ? white : disabled) << i;
    EXPECT_FALSE(roots["lettersRoot"]->gameObject().activeSelf());
    EXPECT_FALSE(roots["animalsRoot"]->gameObject().activeSelf());
    EXPECT_EQ(roots["totalRoot"]->anchoredPosition(), (engine::Vec2{0, -20}));

    // The same view is shown again with no letters on a normal level, so Init has to undo what the
    // boss showing left behind: white letters, hidden rows and the moved total.
    model.CollectedLettersIndices = {};
    view->Init(nullptr, 1, 2, false, SuccessScoreValues{});
    for (int i = 0; i < 6; ++i) EXPECT_EQ(letters[i]->color(), disabled) << "a second showing starts dark";
    EXPECT_TRUE(roots["lettersRoot"]->gameObject().activeSelf());
    EXPECT_TRUE(roots["animalsRoot"]->gameObject().activeSelf());
    EXPECT_EQ(roots["totalRoot"]->anchoredPosition(), (engine::Vec2{0, -130}));
}

class GameOverScreens : public transitionstest::TransitionsFixture {};

TEST_F(GameOverScreens, TheHeroLoopsThroughEveryFrameButTheLast) {
    // Owns the sprites for the length of the test. Growing the vector moves the pointers but not
    // the sprites, so the addresses stored in refs stay valid.
    std::vector<std::unique_ptr<engine::render::Sprite>> frames;
    std::map<std::string, engine::Object*> refs;
    std::string list;
    for (int i = 0; i < 5; ++i) {
        frames.push_back(std::make_unique<engine::render::Sprite>(nullptr, engine::Rect{0, 0, 8, 8}));
        refs["f" + std::to_string(i)] = frames.back().get();
        list += (i ? ", " : "") + std::string("\"#f") + std::to_string(i) + "\"";
    }
    auto& go = UIObject("GameOver");
    go.SetActive(false);
    auto& hero = UIObject("Hero", &go).AddComponent<engine::ui::Image>();
    refs["hero"] = &hero;
    auto& screen = go.AddComponent<Game::UI::ViewControllers::GameOverViewController>();
    // 50 frames per second at the fixture's 0.02 s: one step per frame.
    transitionstest::SetFields(screen, R"({"_woodhew": "#hero", "_frameRate": 50, "_woodhewFrames": [)" + list + "]}", refs);
    go.SetActive(true);
    // Holds the index of the sprite on show after each step; a sprite outside the list would add
    // nothing and make the result too short.
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i) {
        Step();
        for (int f = 0; f < 5; ++f)
            if (hero.sprite() == frames[f].get()) shown.push_back(f);
    }
    // The first step already leads to frame 1. After 3 the loop returns to 0, so frame 4 does not
    // appear in nine steps.
    EXPECT_EQ(shown, (std::vector<int>{1, 2, 3, 0, 1, 2, 3, 0, 1}));

    int restarts = 0, menus = 0;
    screen.SetRestartRequestCallback([&] { ++restarts; });
    screen.SetMainMenuRequestCallback([&] { ++menus; });
    screen.HandleRestartButton();
    // The restart action is used up by the first press, so a double press cannot restart twice.
    screen.HandleRestartButton();
    EXPECT_EQ(restarts, 1);
    // The main menu action is set but has not run yet. After the screen is hidden and shown, it
    // has to be set again before the button does anything.
    go.SetActive(false);
    go.SetActive(true);
    screen.HandleMainMenuButton();
    EXPECT_EQ(menus, 0) << "hiding the screen clears its actions";
}

TEST_F(GameOverScreens, TheTouchContinueRunsOncePerInit) {
    auto& go = UIObject("GameOverMobile");
    go.SetActive(false);
    auto& button = UIObject("Continue", &go).AddComponent<engine::ui::Button>();
    auto& screen = go.AddComponent<Game::UI::ViewControllers::GameOverMobileViewController>();
    transitionstest::SetFields(screen, R"({"_continueButton": "#button"})", {{"button", &button}});
    go.SetActive(true);
    // The button is live as soon as the screen is active, so a press before Init must be harmless.
    button.Press();  // nothing set: nothing happens
    int fresh = 0;
    screen.Init([&] { ++fresh; });
    button.Press();
    button.Press();
    EXPECT_EQ(fresh, 1);
    // Another Init arms the button again, which is what lets the same screen object serve a later
    // game over.
    screen.Init([&] { ++fresh; });
    button.Press();
    EXPECT_EQ(fresh, 2);
}

class Pause : public transitionstest::TransitionsFixture {};

TEST_F(Pause, ShowingThePopupClearsResumeAndQuitButKeepsRestartAndJoin) {
    auto& go = UIObject("Pause");
    go.SetActive(false);
    auto& label = UIObject("Label", &go).AddComponent<engine::ui::Text>();
    auto& popup = go.AddComponent<Game::UI::ViewControllers::PauseViewControllerMobile>();
    transitionstest::SetFields(popup, R"({"_toggleSecondPlayerText": "#label"})", {{"label", &label}});
    std::vector<std::string> ran;
    // All four actions are set before the popup is activated, so what still runs afterwards shows
    // which ones activation clears.
    popup.SetResumeRequestCallback([&] { ran.push_back("resume"); });
    popup.SetQuitRequestCallback([&] { ran.push_back("quit"); });
    popup.SetRestartRequestCallback([&] { ran.push_back("restart"); });
    popup.SetToggleSecondPlayerCallback([&] { ran.push_back("join"); });
    go.SetActive(true);
    popup.HandleResumeButton();
    popup.HandleQuitButton();
    popup.HandleRestartButton();
    popup.HandleToggleSecondPlayerButton();
    // Resume and quit were pressed first and left no trace, while restart and join survived.
    EXPECT_EQ(ran, (std::vector<std::string>{"restart", "join"}));

    // Resume and quit have to be set after the popup is activated, each time it is shown; set
    // earlier, they are lost.
    popup.SetResumeRequestCallback([&] { ran.push_back("resume"); });
    popup.HandleResumeButton();
    EXPECT_EQ(ran.back(), "resume") << "set after showing, as the pause state does";
    popup.SetToggleSecondPlayerButtonText("Drop player 2");
    // Read back through the popup, whose text field was wired to the label above.
    EXPECT_EQ(popup.ToggleSecondPlayerButtonText(), "Drop player 2");
}

}  // namespace
