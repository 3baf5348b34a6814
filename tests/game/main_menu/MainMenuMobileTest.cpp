// The phone's main menu over every kind of save file, the mode and character choice, and the
// options' reset.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/di/Container.h"
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Player.h"
#include "engine/render/MaterialAsset.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "foundation/cheats/CheatManager.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/HighScoresData.h"
#include "foundation/save_system/SaveSystem.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "screens/character_choice/ChooseCharacterMobileViewController.h"
#include "screens/main_menu/MainMenuMobileViewController.h"
#include "screens/options/OptionsMobileViewController.h"
#include "screens/options/ResetProgressPopupMobileViewController.h"

namespace {

using Core::Persistent::SaveSystem;
using Game::Character;
using Game::UI::ViewControllers::ChooseCharacterMobileViewController;
using Game::UI::ViewControllers::MainMenuMobileViewController;
using Game::UI::ViewControllers::OptionsMobileViewController;
using Game::UI::ViewControllers::ResetProgressPopupMobileViewController;
using QTools::Modules::ScriptableValues::IntValue;
namespace fs = std::filesystem;

// The rect is obtained first because the parent link is made through it. Without a parent the
// object stays where Create puts it, which is how the menu's root is made.
engine::GameObject& UIObject(const char* name, engine::GameObject* parent = nullptr) {
    auto& go = engine::GameObject::Create(name);
    auto& rect = engine::ui::RequireRect(go);
    if (parent) rect.SetParent(&parent->transform(), false);
    return go;
}

// Builds the phone's menu from bare UI objects around a real SaveSystem and data assets. The tests
// call the handlers and buttons directly, let frames pass with Step, and read the outcome from the
// assets, the model, the log and the files in the data folder.
class PhoneMenu : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        // Clears stored preferences before the menu is built, so that what an earlier test left
        // cannot steer this one.
        engine::Prefs::ResetForTests();
        engine::input::InputSystem::Settings settings;
        // The input settings come from the shipped content, whereas the data assets and the
        // SaveSystem template below come from the save-system fixtures.
        settings.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(settings));
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(std::string(WOODHEW_FIXTURES_DIR) + "/foundation/save_system", error)) << error;
        // These pointers must be the same objects the SaveSystem works on: the tests set values
        // through them, save, and expect Continue to bring the saved numbers back in the same
        // place.
        unlocked = engine::Content::Load<IntValue>("Data/IntValue_Game_UnlockedLevelIndex.asset.json");
        current = engine::Content::Load<IntValue>("Data/IntValue_Game_CurrentLevelIndex.asset.json");
        lifes = engine::Content::Load<IntValue>("Data/IntValue_Lifes.asset.json");
        scores = engine::Content::Load<Core::HighScoresData>("Data/HighScoresData.asset.json");
        ASSERT_TRUE(unlocked && current && lifes && scores);
        // The model is pointed at the loaded assets, so what the menu writes through its model can
        // be read from unlocked, current and lifes.
        model.UnlockedLevelIndex.Reset(unlocked);
        model.CurrentLevelIndex.Reset(current);
        model.Lifes.Reset(lifes);
        save = engine::Instantiate(*engine::Content::LoadTemplate("Templates/SaveSystem.template.json")).GetComponent<SaveSystem>();
        ASSERT_NE(save, nullptr);
        // The bindings must exist before BuildMenu, which injects the menu and the options from
        // this container.
        services.Bind<SaveSystem>().FromInstance(save);
        services.Bind<Core::HighScoresData>().FromInstance(scores);
        BuildMenu();
    }
    void TearDown() override {
        engine::Content::Reset();
        EngineFixture::TearDown();
    }

    // Puts Home, Choice, Options and ResetPopup under one root and wires the controllers by hand.
    // The choice comes first and the menu last, because the menu's fields refer to the other three
    // controllers.
    void BuildMenu() {
        auto& root = UIObject("MainMenuMobile");
        auto& home = UIObject("Home", &root);
        auto& choiceObject = UIObject("Choice", &root);
        auto& modePanel = UIObject("ModePanel", &choiceObject);
        auto& requirement = UIObject("Requirement", &modePanel);
        auto& characters = UIObject("Characters", &choiceObject);
        // Each button sits in a root of its own. The roots are what the choice moves and scales,
        // so the tests reach them through the button's parent.
        auto& woodhewRoot = UIObject("WoodhewRoot", &characters);
        auto& bearRoot = UIObject("BearRoot", &characters);
        woodhew = &UIObject("Woodhew", &woodhewRoot).AddComponent<engine::ui::Button>();
        bear = &UIObject("Bear", &bearRoot).AddComponent<engine::ui::Button>();
        choice = &choiceObject.AddComponent<ChooseCharacterMobileViewController>();
        // A "#name" in the JSON stands for the object listed under that name in the map, so the
        // two lists must be kept in step and each object must suit its field.
        enginetest::SetFields(*choice, R"({"_woodhew": "#woodhew", "_bear": "#bear", "_woodhewRoot": "#woodhewRoot",
            "_bearRoot": "#bearRoot", "ChooseMode": "#mode", "MultiplayerRequirement": "#requirement",
            "MainElements": "#characters", "_charactersFlashMaterial": "#flash"})",
            {{"woodhew", woodhew}, {"bear", bear}, {"woodhewRoot", woodhewRoot.GetComponent<engine::ui::RectTransform>()},
             {"bearRoot", bearRoot.GetComponent<engine::ui::RectTransform>()}, {"mode", &modePanel},
             {"requirement", &requirement}, {"characters", &characters}, {"flash", &flash}});
        // Runs after SetFields, so that the buttons and roots are already in place.
        choice->Awake();

        auto& optionsObject = UIObject("Options", &root);
        auto& popupObject = UIObject("ResetPopup", &root);
        popup = &popupObject.AddComponent<ResetProgressPopupMobileViewController>();
        options = &optionsObject.AddComponent<OptionsMobileViewController>();
        // The same popup fills the options' reset slot here and the menu's new-game slot below.
        enginetest::SetFields(*options, R"({"_resetProgressPopup": "#popup"})", {{"popup", popup}});
        menu = &root.AddComponent<MainMenuMobileViewController>();
        enginetest::SetFields(*menu, R"({"_chooseCharacterViewController": "#choice", "_homeView": "#home",
            "_optionsMobileViewController": "#options", "_newGamePopupMobileViewController": "#popup", "_gameModel": "#model"})",
            {{"choice", choice}, {"home", &home}, {"options", options}, {"popup", popup}, {"model", &model}});
        // Only the menu and the options get dependencies here, and they get them before the menu's
        // Awake and Initialize.
        for (engine::di::IInjectable* receiver : std::vector<engine::di::IInjectable*>{menu, options}) {
            engine::di::Injector in(services, "test");
            receiver->InjectDependencies(in);
        }
        menu->Awake();
        menu->Initialize(nullptr);
    }

    fs::path SavePath() const { return dataDir_ / SaveSystem::FileName; }
    // Reads in binary so that saves compare byte for byte. A missing file also gives an empty
    // vector, so a test that expects an empty file has to check separately that it exists.
    std::vector<char> Read(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Plays a new game through to its choice: one player, the lumberjack, the pick's wait.
    void ChooseWoodhewAlone() {
        // The mode comes first: choosing one player is what shows the characters that Press then
        // picks from.
        choice->ChooseSinglePlayer();
        woodhew->Press();
        // The credits test counts 40 steps as 0.8 s, so a step is 0.02 s and 100 steps are 2 s,
        // well past the 1.3 s needed.
        Step(100);  // bounce, centring and the half-second wait: under 1.3 s
    }

    Game::Model::GameModel model;
    // The tests read its "_T" value to see whether the pictures are flashing.
    engine::render::MaterialAsset flash;
    IntValue* unlocked = nullptr;
    IntValue* current = nullptr;
    IntValue* lifes = nullptr;
    Core::HighScoresData* scores = nullptr;
    SaveSystem* save = nullptr;
    engine::di::Container services;
    MainMenuMobileViewController* menu = nullptr;
    ChooseCharacterMobileViewController* choice = nullptr;
    OptionsMobileViewController* options = nullptr;
    ResetProgressPopupMobileViewController* popup = nullptr;
    engine::ui::Button* woodhew = nullptr;
    engine::ui::Button* bear = nullptr;
};

// Runs the whole path from Play to a picked character for each kind of save file. The singletons,
// the assets and the data folder outlive a pass, so each pass sets all of them up again before
// pressing Play.
TEST_F(PhoneMenu, PlayContinuesOnlyAReadableSaveAndEveryChoiceRestoresLivesAndScore) {
    // The first columns are the situation, a kind of file and the cheat; the others are the log
    // line and the two level indices expected once a character is picked.
    struct Case {
        const char* name;
        enum { None, Readable, Empty, Unreadable } file;
        bool cheat;
        const char* logged;
        int current, unlocked;
    };
    // A readable save holds 8 unlocked levels and current level 6, so those numbers show that the
    // file was used. A new game gives 0 and 0, or 15 unlocked with the cheat. With a readable save
    // the cheat changes nothing: 8 stays 8.
    const Case cases[] = {
        {"no file", Case::None, false, "Play Button: New Game", 0, 0},
        {"readable", Case::Readable, false, "Play Button: Continue", 6, 8},
        {"empty", Case::Empty, false, "Play Button: New Game", 0, 0},
        {"unreadable", Case::Unreadable, false, "Play Button: New Game", 0, 0},
        {"no file, cheat", Case::None, true, "Play Button: New Game", 0, 15},
        {"readable, cheat", Case::Readable, true, "Play Button: Continue", 6, 8},
    };
    const std::vector<char> garbage{'n', 'o', 't', ' ', 'a', ' ', 's', 'a', 'v', 'e'};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removing a file that is not there is no error. The kept unreadable file must go too, or
        // the check for it below would find the one from an earlier case.
        fs::remove(SavePath());
        fs::remove(dataDir_ / SaveSystem::UnreadableFileName);
        if (c.file == Case::Readable) {
            unlocked->SetValue(8);
            current->SetValue(6);
            ASSERT_TRUE(save->Save());
        } else if (c.file == Case::Empty) {
            // The temporary stream creates a file of zero bytes and closes it at the end of the
            // statement.
            std::ofstream(SavePath(), std::ios::binary);
        } else if (c.file == Case::Unreadable) {
            // The stream is a temporary here too, so the bytes are flushed and the file closed
            // before the menu looks at it.
            std::ofstream(SavePath(), std::ios::binary).write(garbage.data(), std::streamsize(garbage.size()));
        }
        // Sets values that match neither the save (8 and 6) nor a new game (0 and 0). Together
        // with one life and 500 points, this makes each expectation below prove that the menu
        // wrote something.
        unlocked->SetValue(3);
        current->SetValue(2);
        lifes->SetValue(1);
        // The cheat lives in a singleton, so it is set in each case, also to false, to clear what
        // the case before left.
        CheatManager::Instance()->FindCheat("unlocked_levels")->Activated = c.cheat;
        Game::CoreSystems::ScoreSystem::Instance()->AddScore(500);

        // Starts after the save has been prepared, so the lines searched come from Play and what
        // follows.
        engine::LogCapture log;
        menu->HandlePlayButton();
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        ChooseWoodhewAlone();
        EXPECT_EQ(model.MainPlayerCharacter, Character::Woodhew);
        EXPECT_EQ(current->Value(), c.current);
        EXPECT_EQ(unlocked->Value(), c.unlocked);
        EXPECT_EQ(lifes->Value(), 3);
        EXPECT_EQ(Game::CoreSystems::ScoreSystem::Instance()->Score(), 0);
        EXPECT_TRUE(CheatManager::Instance()->IsActivated("unlocked_levels", false) == c.cheat) << "read, not consumed";
        // An unreadable file is moved aside under another name; an empty one is not, although both
        // lead to a new game.
        const bool kept = fs::exists(dataDir_ / SaveSystem::UnreadableFileName);
        EXPECT_EQ(kept, c.file == Case::Unreadable);
        if (kept) {
            EXPECT_EQ(Read(dataDir_ / SaveSystem::UnreadableFileName), garbage) << "the unreadable file is kept whole";
            EXPECT_TRUE(log.Contains("woodhew.save.unreadable")) << "its path is logged";
        }
        // Initialises the menu again so that the next case can press Play.
        menu->Initialize(nullptr);
    }
}

// Tries two players first and then one on the same visit, which also shows that a refusal leaves
// the panel usable.
TEST_F(PhoneMenu, TheModePanelNeedsTwoPadsForTwoPlayersAndOnePlayerPlaysAlone) {
    menu->HandlePlayButton();
    auto* second = engine::input::Input::GetPlayer(1);
    ASSERT_NE(second, nullptr);
    // Marked in advance so that both outcomes can be seen: the refusal must leave the mark alone,
    // and the single-player choice must take it away.
    second->SetPlaying(true);
    choice->ChooseMultiPlayer();  // no pads here
    EXPECT_EQ(choice->CurrentState(), ChooseCharacterMobileViewController::State::ChooseMode);
    EXPECT_TRUE(choice->ChooseMode->activeSelf());
    EXPECT_TRUE(choice->MultiplayerRequirement->activeSelf()) << "the notice shows and the panel stays";
    EXPECT_FALSE(choice->MainElements->activeSelf());
    EXPECT_TRUE(second->isPlaying()) << "nothing was marked";

    choice->ChooseSinglePlayer();
    EXPECT_EQ(choice->CurrentState(), ChooseCharacterMobileViewController::State::ChosenSinglePlayer);
    EXPECT_TRUE(engine::input::Input::GetPlayer(0)->isPlaying());
    EXPECT_FALSE(second->isPlaying()) << "a second player marked earlier is unmarked";
    EXPECT_TRUE(choice->MainElements->activeSelf());
    EXPECT_FALSE(choice->MultiplayerRequirement->activeSelf());
}

// Follows one pick through its animation and then opens the choice again, to see that what the
// animation moved and shrank is put back.
TEST_F(PhoneMenu, ThePickedCharacterCentresTheOtherShrinksAndASecondTapDoesNothing) {
    menu->HandlePlayButton();
    choice->ChooseSinglePlayer();
    // A plain transform is enough for the scale; the position check at the end casts it to a
    // RectTransform, which UIObject guarantees it is.
    auto* bearRoot = bear->transform().parent();
    auto* woodhewRoot = static_cast<engine::ui::RectTransform*>(woodhew->transform().parent());
    // At rest the pictures stand at -76 and 76, and the picked one moves to 0.
    EXPECT_EQ(woodhewRoot->anchoredPosition().x, -76);
    Step(5);
    EXPECT_GT(flash.GetFloat("_T"), 0) << "the pictures flash until a pick";
    woodhew->Press();
    // Pressed with no frame in between, so the first tap must close the choice at once and not
    // when its animation ends.
    bear->Press();
    Step(100);
    EXPECT_EQ(model.MainPlayerCharacter, Character::Woodhew) << "the second tap was ignored";
    EXPECT_NEAR(woodhewRoot->anchoredPosition().x, 0, 1e-3);
    EXPECT_NEAR(woodhewRoot->localScale().x, 1, 1e-3);
    EXPECT_NEAR(bearRoot->localScale().x, 0, 1e-3);
    EXPECT_EQ(flash.GetFloat("_T"), 0) << "the flash faded out";

    // No Step follows, so the positions and the scale of 1 must be set directly and not animated
    // back. The bear had shrunk to 0.
    menu->HandlePlayButton();  // a second visit starts afresh
    EXPECT_EQ(woodhewRoot->anchoredPosition().x, -76);
    EXPECT_EQ(static_cast<engine::ui::RectTransform*>(bearRoot)->anchoredPosition().x, 76);
    EXPECT_EQ(bearRoot->localScale().x, 1);
}

// Answers No, then Yes to a question already answered, then Yes to a new one. Only the last may
// touch the save file and the scores.
TEST_F(PhoneMenu, ResetEmptiesTheSaveAndForgetsTheBestScoresNoChangesNothing) {
    // Registered before saving, so the file has contents to lose and the score exists both on disk
    // and in memory.
    scores->RegisterScore(0, 1234);
    ASSERT_TRUE(save->Save());
    const auto before = Read(SavePath());

    options->HandleResetButton();
    EXPECT_FALSE(options->gameObject().activeSelf());
    EXPECT_TRUE(popup->gameObject().activeSelf());
    popup->Answer(false);
    EXPECT_EQ(Read(SavePath()), before) << "No changes nothing";
    EXPECT_EQ(scores->GetScore(0), 1234);
    EXPECT_TRUE(options->gameObject().activeSelf());
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // The popup was not opened again, so no action is waiting and even Yes must leave the file
    // alone.
    popup->Answer(true);
    EXPECT_EQ(Read(SavePath()), before) << "an answer runs once";

    engine::LogCapture log;
    // Asks anew, which gives the popup an action to run once more.
    options->HandleResetButton();
    popup->Answer(true);
    EXPECT_TRUE(log.Contains("Resetting game progress"));
    // Checked on its own because Read returns an empty vector for a missing file as well.
    EXPECT_TRUE(fs::exists(SavePath()));
    EXPECT_TRUE(Read(SavePath()).empty());
    EXPECT_EQ(scores->GetScore(0), 0) << "the next save cannot write the old best score back";

    // A second capture, so that the line looked for comes from this Play and not from the reset
    // before it.
    engine::LogCapture next;
    // The emptied file still exists, yet it must count as no save, so Play starts a new game.
    menu->HandlePlayButton();
    EXPECT_TRUE(next.Contains("Play Button: New Game"));
}

}  // namespace
