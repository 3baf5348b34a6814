/*
 * Drives a vertical menu list with key presses, lets background clouds drift through plain frame
 * steps, and runs the content checker over a fixture folder. For the menu, MakeList wires entries,
 * arrows, texts and an optional cursor sound while the list is inactive, injects the players
 * manager and only then activates it. Results are read from the controller's cursor, the arrows'
 * active flags, the log text of the entries and the number of audio voices. Entries are stored in
 * list order, so an index into items equals a cursor position.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "NavigationFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/Random.h"
#include "engine/di/Container.h"
#include "engine/ui/Text.h"
#include "flow/input_players/InputPlayersManager.h"
#include "screens/menu_widgets/MenuBackgroundClouds.h"
#include "screens/menu_widgets/OptionsMenuItem.h"
#include "screens/menu_widgets/VerticalMenuController.h"

namespace navigationtest {
namespace {

using Game::UI::OptionsMenuItem;
using Game::UI::VerticalMenuController;
using Game::UI::VerticalMenuItem;

// An entry that records the value changes and accepts it receives.
class RecordingItem : public OptionsMenuItem {
public:
    void Accept() override {
        // The base call has to stay: the accept test counts OnAccepted events as well as the
        // letter in the log.
        OptionsMenuItem::Accept();
        log += "A";
    }
    // There is no base call in these two, so a value change leaves just its mark in the log.
    void ValuePrevious() override { log += "<"; }
    void ValueNext() override { log += ">"; }
    std::string log;
};

// Builds the list under test and keeps pointers to its parts. MakeList appends to items without
// clearing it, so a test should build one list; a second would shift the indices that Marked and
// Looks use.
class VerticalMenuTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // Comes after the base SetUp, which brings up the engine, and before any list is made,
        // since the cursor sounds and Voices() need audio in place.
        engine::audio::Install(engine::Engine::Get());
        players = &engine::GameObject::Create("Players").AddComponent<Game::InputPlayersManager>();
        players->SetControllersForMenu();
        // Bound as an existing instance, so Inject hands the menu this same manager and not a new
        // one.
        container.Bind<Game::InputPlayersManager>().FromInstance(players);
    }

    // A list of `count` entries, each with an arrow and a text; enabled at the end.
    VerticalMenuController& MakeList(int count, bool withSound = true) {
        auto& root = Rect("List").gameObject();
        // Kept inactive until the last step: enabling puts the cursor on the first entry, so the
        // entries, the sound and the injected manager must be there by then.
        root.SetActive(false);
        // For two entries with sound the finished text is {"_menuItems": ["#e0", "#e1"],
        // "_moveCursorSfx": "#s"}, and refs maps e0, e1 and s to the objects behind those marks.
        std::string json = R"({"_menuItems": [)";
        std::map<std::string, engine::Object*> refs;
        for (int i = 0; i < count; ++i) {
            auto& entry = Rect("Entry" + std::to_string(i), &root.transform()).gameObject();
            auto& arrow = Rect("Arrow", &entry.transform()).gameObject();
            auto& text = entry.AddComponent<engine::ui::Text>();
            auto& item = entry.AddComponent<RecordingItem>();
            enginetest::SetFields(item, R"({"_arrow": "#a", "_text": "#t"})", {{"a", &arrow.transform()}, {"t", &text}});
            items.push_back(&item);
            json += (i ? ", \"#e" : "\"#e") + std::to_string(i) + "\"";
            refs.emplace("e" + std::to_string(i), &item);
        }
        json += "]";
        if (withSound) {
            sfx = &root.AddComponent<engine::audio::AudioSource>();
            // With play on awake left on, activating the list could start a voice of its own and
            // blur the count of cursor sounds.
            sfx->SetPlayOnAwake(false);
            // 48000 samples at 48000 a second last one second. A handful of presses takes far
            // less, so the voices of earlier moves still count when later ones are added.
            sfx->SetClip(engine::audio::AudioClip::Create("cursor", std::vector<float>(48000, 0.2f), 1, 48000));
            json += R"(, "_moveCursorSfx": "#s")";
            refs.emplace("s", sfx);
        }
        json += "}";
        auto& menu = root.AddComponent<VerticalMenuController>();
        enginetest::SetFields(menu, json, refs);
        container.Inject(menu);
        root.SetActive(true);
        return menu;
    }
    // The press and the release each get their own frame, so two calls with the same key are seen
    // as two separate presses.
    void Press(SDL_Scancode key) {
        Key(key, true);
        Step();
        Key(key, false);
        Step();
    }
    // Relies on the arrow being child 0 of its entry, as MakeList builds it; the arrow's active
    // flag is the selection mark.
    bool Marked(int i) const { return items[static_cast<size_t>(i)]->transform().children()[0]->gameObject().activeSelf(); }
    // Which entries show the selected look, as "010".
    std::string Looks() const {
        std::string s;
        for (size_t i = 0; i < items.size(); ++i) s += Marked(static_cast<int>(i)) ? '1' : '0';
        return s;
    }
    static size_t Voices() { return engine::audio::AudioEngine::Get().VoiceCount(); }

    engine::di::Container container;
    Game::InputPlayersManager* players = nullptr;
    engine::audio::AudioSource* sfx = nullptr;
    std::vector<RecordingItem*> items;
};

TEST_F(VerticalMenuTest, UpAndDownWrapWithOneCursorSoundPerMove) {
    auto& menu = MakeList(3);
    EXPECT_EQ(Looks(), "100");
    // The colours are compared exactly, so these constants are the float forms of 235/255 and
    // 4/255.
    const engine::Color yellow{1, 0.92156863f, 0.015686275f, 1};
    EXPECT_EQ(items[0]->GetComponent<engine::ui::Text>()->color(), yellow);
    EXPECT_EQ(items[1]->GetComponent<engine::ui::Text>()->color(), engine::Color::White());

    struct Row {
        SDL_Scancode key;
        int cursor;
        const char* looks;
    };
    const Row rows[] = {{SDL_SCANCODE_UP, 2, "001"},   // first to last
                        {SDL_SCANCODE_DOWN, 0, "100"},  // last to first
                        {SDL_SCANCODE_DOWN, 1, "010"},
                        {SDL_SCANCODE_S, 2, "001"}};  // WASD moves too
    // The baseline is taken after the list is enabled and raised by one for each row, so a move
    // with no sound, or with two, fails at the row where it happens.
    size_t voices = Voices();
    for (const Row& r : rows) {
        Press(r.key);
        EXPECT_EQ(menu.CursorPosition(), r.cursor);
        EXPECT_EQ(Looks(), r.looks);
        EXPECT_EQ(Voices(), ++voices) << "one cursor sound per move";
    }
}

TEST_F(VerticalMenuTest, LeftRightAndAcceptGoToTheEntryUnderTheCursor) {
    MakeList(3);
    int accepted = 0;
    items[1]->OnAccepted.AddListener(this, [&] { ++accepted; });
    // Moves off entry 0 first, so that keys which went to the first entry instead of the one under
    // the cursor would show up in the wrong log.
    Press(SDL_SCANCODE_DOWN);
    Press(SDL_SCANCODE_LEFT);
    Press(SDL_SCANCODE_RIGHT);
    Press(SDL_SCANCODE_RETURN);
    EXPECT_EQ(items[1]->log, "<>A");
    EXPECT_EQ(accepted, 1);
    // Joining the two logs checks both other entries at once, as a mark in either makes the text
    // non-empty.
    EXPECT_EQ(items[0]->log + items[2]->log, "");
}

TEST_F(VerticalMenuTest, InactiveInputIgnoresKeysButEnablingStillResetsTheCursor) {
    auto& menu = MakeList(3);
    // Puts the cursor on 1, so that a later return to 0 can be told apart from never having moved.
    Press(SDL_SCANCODE_DOWN);
    menu.InputActive = false;
    // Counted after the first move, whose own sound is legitimate.
    const size_t voices = Voices();
    for (SDL_Scancode k : {SDL_SCANCODE_DOWN, SDL_SCANCODE_UP, SDL_SCANCODE_RIGHT, SDL_SCANCODE_RETURN}) Press(k);
    EXPECT_EQ(menu.CursorPosition(), 1);
    EXPECT_EQ(items[1]->log, "");
    EXPECT_EQ(Voices(), voices);

    // InputActive is still false here, yet the cursor goes from 1 back to 0: the flag holds back
    // keys, not the reset that comes with enabling.
    menu.SetEnabled(false);
    menu.SetEnabled(true);
    EXPECT_EQ(menu.CursorPosition(), 0);
    EXPECT_EQ(Looks(), "100");
}

TEST_F(VerticalMenuTest, SetCursorPositionIsSilentAndIgnoresIndicesOutsideTheEntries) {
    auto& menu = MakeList(3);
    const size_t voices = Voices();
    menu.SetCursorPosition(2);
    EXPECT_EQ(menu.CursorPosition(), 2);
    EXPECT_EQ(Looks(), "001");
    // Three entries allow indices 0 to 2, so 3 is the first one too high and -1 the first one too
    // low. The cursor stays where it was and is not clamped.
    for (int bad : {3, -1}) {
        menu.SetCursorPosition(bad);
        EXPECT_EQ(menu.CursorPosition(), 2) << bad;
        EXPECT_EQ(Looks(), "001") << bad;
    }
    EXPECT_EQ(Voices(), voices);
}

TEST_F(VerticalMenuTest, AListWithoutEntriesDoesNothing) {
    // With no entries a move has nothing to wrap around and an accept has nothing to call. Even
    // index 0 lies outside the list, and the cursor simply reads 0.
    auto& menu = MakeList(0, false);
    Press(SDL_SCANCODE_DOWN);
    Press(SDL_SCANCODE_RETURN);
    menu.SetCursorPosition(0);
    EXPECT_EQ(menu.CursorPosition(), 0);
}

class CloudsTest : public enginetest::EngineFixture {};

TEST_F(CloudsTest, CloudsDriftLeftAndComeRoundBetweenTheReentryBounds) {
    // A fixed seed makes the default random sequence the same in each run, so the long loop below
    // does not pass or fail by chance.
    engine::Random::Default().InitState(11);
    auto& sky = engine::GameObject::Create("Sky");
    sky.SetActive(false);
    std::vector<engine::ui::RectTransform*> clouds;
    std::string json = R"({"_cloudsPool": [)";
    std::map<std::string, engine::Object*> refs;
    for (int i = 0; i < 8; ++i) {
        auto& rect = engine::ui::RequireRect(engine::GameObject::Create("Cloud"));
        rect.SetParent(&sky.transform(), false);
        // The heights run from 100 to 107, one per cloud, so a changed or swapped y would be
        // noticed.
        rect.SetAnchoredPosition({0, 100.0f + i});
        clouds.push_back(&rect);
        json += (i ? ", \"#c" : "\"#c") + std::to_string(i) + "\"";
        refs.emplace("c" + std::to_string(i), &rect);
    }
    auto& controller = sky.AddComponent<Game::UI::ViewControllers::MenuBackgroundClouds>();
    enginetest::SetFields(controller, json + "]}", refs);
    sky.SetActive(true);

    for (size_t i = 0; i < clouds.size(); ++i) {
        const engine::Vec2 p = clouds[i]->anchoredPosition();
        EXPECT_GE(p.x, -1000);
        EXPECT_LE(p.x, 1200);
        EXPECT_EQ(p.y, 100.0f + static_cast<float>(i)) << "y stays";
    }
    // 2000 units at 10..100 units a second: within 200 s every cloud has come round at least once.
    std::vector<int> wraps(clouds.size(), 0);
    std::vector<float> last(clouds.size());
    for (size_t i = 0; i < clouds.size(); ++i) last[i] = clouds[i]->anchoredPosition().x;
    // At 0.02 s a step, 11000 frames are 220 s, which leaves 20 s beyond the slowest crossing of
    // 2000 units.
    for (int frame = 0; frame < 11000; ++frame) {
        Step();
        for (size_t i = 0; i < clouds.size(); ++i) {
            const float x = clouds[i]->anchoredPosition().x;
            // Read again in each frame, so a speed picked anew on re-entry would be held to the
            // same limits.
            const float speed = controller.Speeds()[i];
            ASSERT_GE(speed, 10);
            ASSERT_LE(speed, 100);
            // The drift goes left, so an x larger than in the frame before means that the cloud
            // was brought round, and it must land between 1000 and 1200.
            if (x > last[i]) {
                ++wraps[i];
                ASSERT_GE(x, 1000) << "re-entry";
                ASSERT_LE(x, 1200) << "re-entry";
            } else {
                ASSERT_GE(x, -1000) << "a cloud below the barrier comes round in the same frame";
            }
            last[i] = x;
        }
    }
    for (int w : wraps) EXPECT_GE(w, 1);
}

}  // namespace
}  // namespace navigationtest

namespace navigationtest {
namespace {

TEST(VerticalMenuContent, TheCheckerReportsAListWithoutEntries) {
    const std::string dir = std::string(WOODHEW_FIXTURES_DIR) + "/screens/menu_widgets";
    std::vector<std::string> found;
    for (const engine::ContentProblem& p : engine::ContentChecker::CheckAll(dir)) found.push_back(p.ToString());
    // The whole vector is compared, so a second report or a problem elsewhere in the folder fails
    // the test too. The path leads to the _menuItems field on the first component of the root's
    // first child.
    EXPECT_EQ(found, (std::vector<std::string>{dir + "/Templates/Lists.template.json: /children/0/components/0/fields/"
                                                     "_menuItems: a vertical menu list without entries"}));
}

}  // namespace
}  // namespace navigationtest
