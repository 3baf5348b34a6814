// The desktop options' volume and language entries, the help pages, the credits' achievement and
// the desktop character choice driven by the two players' keys.

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/DataAsset.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/CallRecorder.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/input_players/InputPlayersManager.h"
#include "foundation/audio/AudioMixerController.h"
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/localization/FlagsSpritesSet.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/localization/LocalizedText.h"
#include "foundation/model/GameModel.h"
#include "foundation/persistent/ConfigSystem.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "screens/character_choice/ChooseCharacterViewController.h"
#include "screens/options/CreditsViewController.h"
#include "screens/options/HowToPlayViewController.h"
#include "screens/options/OptionsMenuItemLanguage.h"
#include "screens/options/OptionsMenuItemVolume.h"

namespace {

using Core::Audio::AudioMixerController;
using Core::Persistent::ConfigSystem;
using Game::Character;
using Game::UI::OptionsMenuItemLanguage;
using Game::UI::OptionsMenuItemVolume;
using Game::UI::ViewControllers::ChooseCharacterViewController;
using Game::UI::ViewControllers::CreditsViewController;
using Game::UI::ViewControllers::HowToPlayViewController;
using enginetest::SetAssetFields;
using enginetest::SetFields;
using Kind = engine::input::InputEdge::Kind;


// Gives the object a rect and hangs it under the parent through that rect. Called without a
// parent, it leaves the object where Create puts it, as the tests do for the outermost object of a
// screen or entry.
engine::GameObject& UIObject(const char* name, engine::GameObject* parent = nullptr) {
    auto& go = engine::GameObject::Create(name);
    auto& rect = engine::ui::RequireRect(go);
    if (parent) rect.SetParent(&parent->transform(), false);
    return go;
}

// Provides a loaded configuration and a working mixer controller, both bound in a container. A
// test builds its screen or entry, fills the fields, injects it if it needs the services, and
// calls its methods; Stored then shows what reached the disk.
class Options : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::audio::Install(engine::Engine::Get());
        engine::tween::Install(engine::Engine::Get());
        config = &engine::GameObject::Create("Config").AddComponent<ConfigSystem>();
        // Loaded before the mixer controller is injected with it and wakes.
        config->Load();
        audioMixer = engine::audio::AudioMixer::CreateStandard("Test mixer");
        auto& go = engine::GameObject::Create("Mixer");
        // The object stays off while the mixer field and the configuration are put in, and is
        // switched on last, so the controller wakes with both present. Adding the component to an
        // active object would lose that order.
        go.SetActive(false);
        mixer = &go.AddComponent<AudioMixerController>();
        SetFields(*mixer, R"({"_audioMixer": "#mixer"})", {{"mixer", audioMixer.get()}});
        services.Bind<ConfigSystem>().FromInstance(config);
        services.Bind<AudioMixerController>().FromInstance(mixer);
        Inject(*mixer);
        go.SetActive(true);
    }
    void TearDown() override {
        // The localisation tables and the selected language are static and would otherwise carry
        // over into the next test.
        LocalizationSystem::ResetForTests();
        EngineFixture::TearDown();
    }
    // The injector is needed just for the one call; the bindings it draws on stay in services and
    // must be made beforehand.
    void Inject(engine::di::IInjectable& receiver) {
        engine::di::Injector in(services, "test");
        receiver.InjectDependencies(in);
    }
    // Parses the file afresh on each call, so it shows what was really written and not what the
    // ConfigSystem holds in memory. A parse failure is reported with EXPECT, since a function with
    // a return value cannot use ASSERT.
    ConfigSystem::ConfigData Stored() const {
        std::ifstream in(dataDir_ / "game.cfg");
        std::stringstream text;
        text << in.rdbuf();
        ConfigSystem::ConfigData data;
        std::string error;
        EXPECT_TRUE(ConfigSystem::FromJson(text.str(), data, error)) << error;
        return data;
    }

    ConfigSystem* config = nullptr;
    // Owned here, while the controller's field gets the raw pointer. As a member it outlives
    // TearDown.
    std::unique_ptr<engine::audio::AudioMixer> audioMixer;
    AudioMixerController* mixer = nullptr;
    engine::di::Container services;
};

// Puts the mixer in a given state, runs one action of the entry, and checks the four places where
// the result must agree: the mixer, the stored file, the icon and the gauge.
TEST_F(Options, VolumeEntriesStepByATenthUnmuteAndAcceptTogglesMuteKeepingTheVolume) {
    auto& entry = UIObject("Music");
    auto& icon = UIObject("Icon", &entry).AddComponent<engine::ui::Image>();
    auto& fill = UIObject("Fill", &entry).AddComponent<engine::ui::Image>();
    auto& item = entry.AddComponent<OptionsMenuItemVolume>();
    // The "Music" value ties this entry to the music volume; the last check of the test makes sure
    // the effects stay untouched.
    SetFields(item, R"({"_iconImage": "#icon", "_volumeFill": "#fill", "_volumeToSet": "Music"})", {{"icon", &icon}, {"fill", &fill}});
    Inject(item);
    // A starting volume and mute state, the action as a pointer to member, and the state expected
    // after it.
    struct Row {
        const char* what;
        float volume;
        bool muted;
        void (OptionsMenuItemVolume::*act)();
        float volumeAfter;
        bool mutedAfter;
    };
    // The step is 0.1 within 0 to 1: 0.5 becomes 0.6 or 0.4, while 1 and 0 stay put at their ends.
    // Accept flips the mute flag and leaves 0.7 as it is.
    const Row rows[] = {
        {"Right on muted music unmutes and adds a tenth", 0.5f, true, &OptionsMenuItemVolume::ValueNext, 0.6f, false},
        {"Right at 1 stays 1", 1, false, &OptionsMenuItemVolume::ValueNext, 1, false},
        {"Left at 0 stays 0", 0, false, &OptionsMenuItemVolume::ValuePrevious, 0, false},
        {"Left takes a tenth", 0.5f, false, &OptionsMenuItemVolume::ValuePrevious, 0.4f, false},
        {"Accept mutes, the volume kept", 0.7f, false, &OptionsMenuItemVolume::Accept, 0.7f, true},
        {"Accept unmutes", 0.7f, true, &OptionsMenuItemVolume::Accept, 0.7f, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The state is set on the mixer behind the entry's back, so the action must start from the
        // mixer's current values and not from a copy kept since the row before.
        mixer->SetVolumeMusicLinear(r.volume);
        mixer->SetMuteMusic(r.muted);
        (item.*r.act)();
        // Compared with a tolerance because a tenth has no exact float value.
        EXPECT_NEAR(mixer->VolumeMusicLinear(), r.volumeAfter, 1e-5f);
        EXPECT_EQ(mixer->MuteMusic(), r.mutedAfter);
        EXPECT_NEAR(Stored().VolumeMusicLinear, r.volumeAfter, 1e-5f) << "game.cfg is written at once";
        // Red marks a muted entry, white an audible one.
        EXPECT_EQ(icon.color(), r.mutedAfter ? engine::Color(1, 0, 0, 1) : engine::Color(1, 1, 1, 1));
        // For the row that mutes at 0.7, the gauge must show 0 while the mixer and the file still
        // hold 0.7.
        EXPECT_NEAR(fill.fillAmount(), r.mutedAfter ? 0 : r.volumeAfter, 1e-5f) << "a muted gauge is empty";
    }
    EXPECT_FALSE(mixer->MuteSfx()) << "the music entry leaves the effects alone";
}

TEST_F(Options, TheLanguageEntryWrapsBothWaysStoresItAndShowsItsFlag) {
    // The flag_sprite row names the sprite for each language. The one for French is left out of
    // the set below on purpose, to cover a flag that cannot be found.
    LocalizationSystem::LoadFromText("Key,English,German,French\nflag_sprite,flag_en,flag_de,flag_missing", "Localization.csv");
    LocalizationSystem::SetSelectedLanguage("English");
    // An empty texture pointer is enough, as the sprites are told apart by name and address and
    // nothing is drawn.
    auto texture = std::shared_ptr<engine::render::Texture>();
    std::vector<std::unique_ptr<engine::render::Sprite>> sprites;
    for (const char* name : {"flag_en", "flag_de"})
        sprites.push_back(std::make_unique<engine::render::Sprite>(texture, engine::Rect{0, 0, 4, 4}, engine::Vec2{0.5f, 0.5f}, 100, name));
    FlagsSpritesSet flags;
    SetAssetFields(flags, R"({"_flags": ["#en", "#de"]})", {{"en", sprites[0].get()}, {"de", sprites[1].get()}});
    auto& entry = UIObject("Language");
    auto& flag = UIObject("Flag", &entry).AddComponent<engine::ui::Image>();
    auto& item = entry.AddComponent<OptionsMenuItemLanguage>();
    SetFields(item, R"({"_flagImage": "#flag", "_flagsSpritesSet": "#flags"})", {{"flag", &flag}, {"flags", &flags}});
    Inject(item);
    // Called by hand to show the flag of the language selected above before a step is taken.
    item.UpdateFlag();
    EXPECT_EQ(flag.sprite(), sprites[0].get());

    // Inside this test the name hides the fixture's Step(), so a plain Step() call to run a frame
    // would not work here.
    struct Step {
        bool next;
        const char* language;
        engine::render::Sprite* shown;
    };
    // Starts at English, index 0 of three. Previous wraps back to French, index 2, and next wraps
    // forward to English; the remaining steps walk through the whole list and over the end once
    // more.
    const Step steps[] = {{false, "French", nullptr}, {true, "English", sprites[0].get()}, {true, "German", sprites[1].get()},
                          {true, "French", nullptr}, {true, "English", sprites[0].get()}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.language);
        if (s.next) item.ValueNext();
        else item.ValuePrevious();
        EXPECT_EQ(*LocalizationSystem::SelectedLanguage(), s.language);
        // Read from the file after each step, so the choice must be stored at once and not when
        // the screen closes.
        EXPECT_EQ(Stored().Language, s.language);
        EXPECT_EQ(flag.sprite(), s.shown) << "a flag the set lacks shows none";
    }
    // The last step ended on English, the first language column, hence index 0.
    EXPECT_EQ(OptionsMenuItemLanguage::GetCurrentLanguageIndex(), 0);
}

// Walks from the first page to the last and pushes against both ends, watching the page number,
// the arrow pictures and the description together.
TEST_F(Options, HelpPagesStopAtBothEndsAndAPageWithoutKeyShowsNoDescription) {
    LocalizationSystem::LoadFromText("Key,English\nrun,Run\njump,Jump", "Localization.csv");
    LocalizationSystem::SetSelectedLanguage("English");
    auto& screen = UIObject("HowToPlay");
    auto& prev = UIObject("Prev", &screen);
    auto& prevImage = prev.AddComponent<engine::ui::Image>();
    auto& prevButton = prev.AddComponent<engine::ui::Button>();
    auto& next = UIObject("Next", &screen);
    auto& nextImage = next.AddComponent<engine::ui::Image>();
    auto& nextButton = next.AddComponent<engine::ui::Button>();
    auto& page = UIObject("Page", &screen).AddComponent<BitmapText>();
    auto& descriptionObject = UIObject("Description", &screen);
    // The screen is handed the LocalizedText; the Text beside it on the same object is where the
    // resulting string can be read.
    auto& descriptionText = descriptionObject.AddComponent<engine::ui::Text>();
    auto& description = descriptionObject.AddComponent<LocalizedText>();
    auto texture = std::shared_ptr<engine::render::Texture>();
    // Four named pictures, an active and an inactive one for each arrow, so that a check can tell
    // by address which one is shown.
    std::vector<std::unique_ptr<engine::render::Sprite>> looks;
    for (const char* name : {"leftActive", "leftInactive", "rightActive", "rightInactive"})
        looks.push_back(std::make_unique<engine::render::Sprite>(texture, engine::Rect{0, 0, 4, 4}, engine::Vec2{0.5f, 0.5f}, 100, name));
    auto& help = screen.AddComponent<HowToPlayViewController>();
    // The five null animations make five pages, as "1/5" shows. The keys of ActionLocalizedKey are
    // page indices counted from 0, and index 4 is missing, so the last page has no description.
    SetFields(help, R"({"_buttonPrevPage": "#prev", "_buttonNextPage": "#next", "_pageText": "#page",
        "_buttonLeftActive": "#la", "_buttonLeftInactive": "#li", "_buttonRightActive": "#ra", "_buttonRightInactive": "#ri",
        "_animations": [null, null, null, null, null], "ActionDescription": "#description",
        "ActionLocalizedKey": {"0": "run", "1": "jump", "2": "run", "3": "jump"}})",
              {{"prev", &prevButton}, {"next", &nextButton}, {"page", &page}, {"description", &description},
               {"la", looks[0].get()}, {"li", looks[1].get()}, {"ra", looks[2].get()}, {"ri", looks[3].get()}});
    help.Awake();
    int backs = 0;
    // Counts how often the back action runs, for the double HandleBack at the end.
    help.Initialize([&] { ++backs; });
    EXPECT_EQ(page.Text(), "1/5");
    EXPECT_EQ(prevImage.sprite(), looks[1].get()) << "previous is inactive on the first page";
    EXPECT_EQ(nextImage.sprite(), looks[2].get());
    EXPECT_EQ(descriptionText.text(), "Run");
    prevButton.Press();
    EXPECT_EQ(help.CurrentPageIndex(), 0) << "no wrap-around";
    // Three presses lead from index 0 to index 3, shown as "4/5", whose key is "jump".
    for (int i = 0; i < 3; ++i) nextButton.Press();
    EXPECT_EQ(page.Text(), "4/5");
    EXPECT_EQ(descriptionText.text(), "Jump");
    // Starts before the press that opens index 4, because the error is logged while that page is
    // being shown.
    engine::LogCapture log;
    nextButton.Press();
    EXPECT_EQ(page.Text(), "5/5");
    EXPECT_EQ(descriptionText.text(), "") << "page 4 has no key";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "HowToPlay: page 4 has no ActionLocalizedKey entry"));
    EXPECT_EQ(nextImage.sprite(), looks[3].get()) << "next is inactive on the last page";
    // One press too many: the index must stay at 4.
    nextButton.Press();
    EXPECT_EQ(help.CurrentPageIndex(), 4);
    EXPECT_EQ(prevImage.sprite(), looks[0].get());
    help.HandleBack();
    help.HandleBack();
    EXPECT_EQ(backs, 1) << "the back action runs once";
}

// Plays the credits on both sides of the limit and compares the finished loops with the
// achievement requests in the platform journal.
TEST_F(Options, EveryCreditsLoopAsksForCompletionistOnlyAboveUnlockedFourteen) {
    // The fixture does not install the platform services, so the one test that reads their
    // recorded calls does it here.
    engine::platform::Install(engine::Engine::Get());
    auto& root = UIObject("Credits");
    auto& inner = UIObject("Root", &root);
    auto& scroll = UIObject("Scroll", &inner);
    auto* innerRect = inner.GetComponent<engine::ui::RectTransform>();
    auto* scrollRect = scroll.GetComponent<engine::ui::RectTransform>();
    // The heights set the timing. The first loop covers the scroll's own 10 units, and later ones
    // the root's 100 as well, 110 in all. At 50 units a second that is 0.2 s and then 2.2 s, so
    // one loop ends within the 0.8 s played below.
    innerRect->SetSizeDelta({100, 100});
    scrollRect->SetSizeDelta({100, 10});  // 10 units at 50 a second: a loop in 0.2 s
    // A plain value made here, not a loaded asset. The model refers to it, so SetValue changes
    // what the credits see.
    QTools::Modules::ScriptableValues::IntValue unlocked;
    Game::Model::GameModel model;
    model.UnlockedLevelIndex.Reset(&unlocked);
    auto& credits = root.AddComponent<CreditsViewController>();
    SetFields(credits, R"({"_root": "#root", "_scroll": "#scroll", "_gameModel": "#model"})",
              {{"root", innerRect}, {"scroll", scrollRect}, {"model", &model}});
    credits.Awake();
    // The two sides of the limit: 14 must not ask, 15 must.
    for (int index : {14, 15}) {
        SCOPED_TRACE(index);
        unlocked.SetValue(index);
        // The journal is shared and keeps growing, so without this the second pass would also
        // count calls recorded before it.
        engine::platform::CallRecorder::ClearJournal();
        int loops = 0, hidden = 0;
        credits.Show([&] { ++loops; }, [&] { ++hidden; });
        EXPECT_TRUE(credits.IsPlaying());
        Step(40);  // 0.8 s: the first loop is 10 units, the next ones 110
        int asked = 0;
        // Adds 1 for a journal line that contains the call and 0 otherwise. Searching for a part
        // of the line leaves room for other text around it.
        for (const auto& call : engine::platform::CallRecorder::Journal())
            asked += call.find("UnlockAchievement(\"Completionist\")") != std::string::npos;
        EXPECT_GE(loops, 1);
        // Tied to the loop count and not to a fixed number, so a change in timing does not break
        // the check.
        EXPECT_EQ(asked, index > 14 ? loops : 0) << "asked at the end of every loop";
        credits.Hide();
        // The second Hide finds the credits already stopped and must not run the callback again.
        credits.Hide();
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(credits.IsPlaying());
    }
}

// Sets up the desktop choice with real input and two character views. Keys go in through the input
// system and reach the screen by way of the players manager, so the tests cover the key bindings
// too. The results arrive in chosen and backs.
class DesktopChoice : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        engine::input::InputSystem::Settings s;
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        auto system = std::make_unique<engine::input::InputSystem>(s);
        // The raw pointer is taken before the engine becomes the owner, because system is null
        // after the move.
        input = system.get();
        engine::Engine::Get().AddSystem(std::move(system));
        // The two texts offered once a character is accepted: one for the first player, one for
        // whoever wants to join.
        LocalizationSystem::LoadFromText("Key,English\npress_to_start,Start!\npress_to_join,Join!", "Localization.csv");
        LocalizationSystem::SetSelectedLanguage("English");
        players = &engine::GameObject::Create("Players").AddComponent<Game::InputPlayersManager>();
        Step();
        players->SetControllersForMenu();
        auto& screen = UIObject("Choice");
        // The order fixes the indices used in the tests: 0 is the lumberjack, 1 is the bear, in
        // views, texts and masks alike.
        for (const char* name : {"Woodhew", "Bear"}) {
            auto& view = UIObject(name, &screen);
            auto& text = UIObject("Text", &view).AddComponent<engine::ui::Text>();
            auto& mask = UIObject("Mask", &view).AddComponent<engine::ui::Image>();
            views.push_back(&view);
            texts.push_back(&text);
            masks.push_back(&mask);
        }
        choice = &screen.AddComponent<ChooseCharacterViewController>();
        SetFields(*choice, R"({"_woodhewCharacterView": {"RectTransform": "#w", "PressAToText": "#wt", "BlueMask": "#wm"},
            "_bearCharacterView": {"RectTransform": "#b", "PressAToText": "#bt", "BlueMask": "#bm"}})",
                  {{"w", views[0]->GetComponent<engine::ui::RectTransform>()}, {"wt", texts[0]}, {"wm", masks[0]},
                   {"b", views[1]->GetComponent<engine::ui::RectTransform>()}, {"bt", texts[1]}, {"bm", masks[1]}});
        // A local container is enough, because the screen is injected once, right here.
        engine::di::Container services;
        services.Bind<Game::InputPlayersManager>().FromInstance(players);
        engine::di::Injector in(services, "test");
        choice->InjectDependencies(in);
        // Injection comes first, as the screen needs the players manager. The callbacks record
        // each call, so a second one would show up as an extra entry or a higher count.
        choice->Initialize([this](Character c) { chosen.push_back(c); }, [this] { ++backs; });
    }
    void TearDown() override {
        LocalizationSystem::ResetForTests();
        EngineFixture::TearDown();
    }
    void Key(SDL_Scancode key, bool down) { input->Feed({.kind = Kind::Key, .index = key, .down = down}); }
    // The keys go down together for one frame, then up.
    void Press(std::initializer_list<SDL_Scancode> keys) {
        // The keys are fed together and then one Step runs, so the screen sees them in the same
        // frame. That is what the test of two accepts at once depends on.
        for (auto k : keys) Key(k, true);
        Step();
        // The release gets a frame of its own, so that the next Press of the same key counts as a
        // new one. A Press therefore takes two frames.
        for (auto k : keys) Key(k, false);
        Step();
    }

    // Not owned: the engine holds the system, and this pointer is for feeding keys.
    engine::input::InputSystem* input = nullptr;
    Game::InputPlayersManager* players = nullptr;
    ChooseCharacterViewController* choice = nullptr;
    std::vector<engine::GameObject*> views;
    std::vector<engine::ui::Text*> texts;
    std::vector<engine::ui::Image*> masks;
    // A list and not a single value, so that a choice reported twice can be seen.
    std::vector<Character> chosen;
    int backs = 0;
};

// Follows the first player alone, from switching the character to starting without a partner.
TEST_F(DesktopChoice, LeftTogglesAcceptOffersStartAndJoinAndTheFirstAcceptStartsAlone) {
    Press({SDL_SCANCODE_LEFT});
    EXPECT_EQ(choice->SelectedCharacter(), Character::Bear) << "Left on the lumberjack takes the bear";
    // At 0.02 s a step, 20 steps give the views 0.4 s to reach their sizes: 1 for the selected one
    // and 0.8 for the other.
    Step(20);
    EXPECT_NEAR(views[1]->transform().localScale().x, 1, 1e-3);
    EXPECT_NEAR(views[0]->transform().localScale().x, 0.8f, 1e-3);
    // The first Accept does not start the game; it fixes the character and offers the start. The
    // selected bear therefore shows "Start!" and the free lumberjack "Join!".
    Press({SDL_SCANCODE_RETURN});
    EXPECT_EQ(choice->CurrentState(), ChooseCharacterViewController::State::StartOrJoin);
    EXPECT_EQ(texts[1]->text(), "Start!");
    EXPECT_EQ(texts[0]->text(), "Join!");
    EXPECT_TRUE(texts[0]->gameObject().activeSelf());
    // The second Accept from the same player starts without waiting, so the result is there with
    // no further Step.
    Press({SDL_SCANCODE_RETURN});
    EXPECT_EQ(chosen, std::vector<Character>{Character::Bear});
    EXPECT_FALSE(players->SecondPlayer()->isPlaying());
}

// Covers two ways into a two-player game: the join in the same frame as the first player's start,
// and the join alone, which starts after half a second.
TEST_F(DesktopChoice, BothAcceptsInOneFrameRunTheActionOnceAndCancelWhileStartingIsIgnored) {
    Press({SDL_SCANCODE_RETURN});
    // Return is the first player's Accept and right Ctrl the second player's. The join plans a
    // delayed start, while Return starts at once in the same frame.
    Press({SDL_SCANCODE_RETURN, SDL_SCANCODE_RCTRL});
    EXPECT_EQ(chosen, std::vector<Character>{Character::Woodhew}) << "the first player's Accept started at once";
    EXPECT_TRUE(players->SecondPlayer()->isPlaying()) << "the second player joined";
    // 40 steps are 0.8 s, past the half-second delay, so a second report would have arrived by
    // now.
    Step(40);
    EXPECT_EQ(chosen.size(), 1u) << "the pending start found no action left";

    chosen.clear();
    // Hands over a fresh action and returns the screen to choosing, since the first action has
    // been used up.
    choice->Initialize([this](Character c) { chosen.push_back(c); }, [this] { ++backs; });
    Press({SDL_SCANCODE_RETURN});
    // The second player joins with no start from the first, so the delayed start is the one that
    // must fire.
    Press({SDL_SCANCODE_RCTRL});
    // The two presses since the join take four frames, 0.08 s, so the start is still pending when
    // Cancel arrives and when chosen is found empty.
    Press({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(choice->CurrentState(), ChooseCharacterViewController::State::StartOrJoin) << "Cancel is ignored while starting";
    EXPECT_TRUE(chosen.empty());
    // 30 more steps bring the time since the join to 0.68 s, beyond the half second.
    Step(30);
    EXPECT_EQ(chosen, std::vector<Character>{Character::Woodhew}) << "half a second after the join";
    EXPECT_EQ(backs, 0);
}

// Cancel goes back one stage at a time: from the offer to choosing, and from choosing out of the
// screen.
TEST_F(DesktopChoice, CancelInStartOrJoinChoosesAgainAndCancelInChooseLeavesOnce) {
    // Moves off the lumberjack first, so that finding him selected after Cancel shows the
    // selection was reset.
    Press({SDL_SCANCODE_RIGHT});
    Press({SDL_SCANCODE_RETURN});
    Press({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(choice->CurrentState(), ChooseCharacterViewController::State::Choose);
    EXPECT_EQ(choice->SelectedCharacter(), Character::Woodhew) << "back to the lumberjack";
    // The offer disappears together with its stage, and the back action has not run yet.
    EXPECT_FALSE(texts[0]->gameObject().activeSelf());
    EXPECT_EQ(backs, 0);
    Press({SDL_SCANCODE_ESCAPE});
    // A separate press in later frames, and still the back action must have run just once.
    Press({SDL_SCANCODE_ESCAPE});
    EXPECT_EQ(backs, 1);
}

}  // namespace
