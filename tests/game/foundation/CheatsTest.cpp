/*
 * Tests typed cheat codes, the manager that answers whether a cheat is on, its on-screen message,
 * the version label and a debug key switch for music. Objects come from templates in a fixtures
 * folder that is loaded before each test and dropped after it. Cheats are typed by feeding
 * characters straight to a Cheat, while the music switcher gets real key events through SDL and
 * the input system. Timed checks count frames of 0.02 s.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "foundation/cheats/AppVersionText.h"
#include "foundation/cheats/Cheat.h"
#include "foundation/cheats/CheatManager.h"
#include "foundation/cheats/Cheats.h"
#include "foundation/cheats/DebugMusicSwitcher.h"

namespace {

using enginetest::EngineFixture;

class CheatsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(std::string(WOODHEW_FIXTURES_DIR) + "/foundation/cheats", error)) << error;
    }
    void TearDown() override {
        // Content is global, so it is cleared here while the engine fixture is still up.
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
    engine::GameObject& Make(const std::string& name) {
        auto* t = engine::Content::LoadTemplate("Templates/" + name + ".template.json");
        EXPECT_NE(t, nullptr);
        return engine::Instantiate(*t);
    }
    // Types a cheat's whole code.
    static void Type(Cheat& cheat) {
        // Expects the cheat to have no letters typed yet; after a partial entry the first letter
        // would be wrong and only reset it. Typing the code again switches the cheat back off.
        for (char c : cheat.CheatCode) cheat.ConsumeCharacter(c);
    }
};

TEST_F(CheatsTest, TypingACodeTogglesItsCheat) {
    Cheat cheat("abc");
    EXPECT_FALSE(cheat.ConsumeCharacter('a'));
    // After the first 'a' the cheat waits for 'b'. The second 'a' sets it back to index 0 without
    // counting, so the 'b' that follows is wrong as well and nothing is switched on.
    EXPECT_FALSE(cheat.ConsumeCharacter('a')) << "a wrong letter starts over";
    EXPECT_EQ(cheat.CurrentCharacterIndex, 0) << "and is not taken as a new first letter";
    EXPECT_FALSE(cheat.ConsumeCharacter('b'));
    EXPECT_FALSE(cheat.Activated);
    bool completed = false;
    // Each pass overwrites the result, so what remains is the answer to the last letter, the one
    // that completes the code.
    for (char c : std::string("abc")) completed = cheat.ConsumeCharacter(c);
    EXPECT_TRUE(completed);
    EXPECT_TRUE(cheat.Activated);
    EXPECT_EQ(cheat.CurrentCharacterIndex, 0);
    Type(cheat);
    EXPECT_FALSE(cheat.Activated) << "a second completion switches it off";
}

TEST_F(CheatsTest, EveryCheatIsOffAndReadsAsLastingOrOneShot) {
    auto* manager = CheatManager::Instance();
    for (const char* id : {Cheats::GodMode, Cheats::MapEditor, Cheats::FinishLevel, Cheats::Heal, Cheats::UnlockedLevels}) {
        ASSERT_NE(manager->FindCheat(id), nullptr) << id;
        EXPECT_FALSE(manager->IsActivated(id, false)) << id;
        // Asking with true, which uses a cheat up, must also be harmless while the cheat is off.
        EXPECT_FALSE(manager->IsActivated(id, true)) << id;
        EXPECT_FALSE(manager->FindCheat(id)->CheatCode.empty()) << id;
    }
    // An unknown id reads as switched off, so callers need not check that it exists.
    EXPECT_FALSE(manager->IsActivated("fly", false));
    EXPECT_EQ(manager->FindCheat("fly"), nullptr);

    Type(*manager->FindCheat(Cheats::GodMode));
    EXPECT_TRUE(manager->IsActivated(Cheats::GodMode, false));
    // The second argument decides what a read does: with false the cheat stays on, with true the
    // first read returns true and switches it off, so the next one returns false.
    EXPECT_TRUE(manager->IsActivated(Cheats::GodMode, false)) << "a lasting mode stays on";
    Type(*manager->FindCheat(Cheats::Heal));
    EXPECT_TRUE(manager->IsActivated(Cheats::Heal, true));
    EXPECT_FALSE(manager->IsActivated(Cheats::Heal, true)) << "a one-shot trigger is used up";
}

TEST_F(CheatsTest, MessageShowsForItsDurationAndARepeatStartsItOver) {
    auto& go = Make("CheatManager");
    auto* manager = go.GetComponent<CheatManager>();
    auto* message = go.transform().children()[0]->gameObject().GetComponentInChildren<BitmapText>(true);
    auto& messageObject = go.transform().children()[0]->gameObject();
    Step();
    EXPECT_FALSE(messageObject.activeSelf()) << "hidden from the start";

    manager->ShowMessage(true);
    EXPECT_TRUE(messageObject.activeSelf());
    EXPECT_EQ(message->Text(), "CHEAT ACTIVATED");
    Step(50);  // 1 s of the 1.5 s
    manager->ShowMessage(false);
    EXPECT_EQ(message->Text(), "CHEAT DEACTIVATED");
    // Now 2 s after the first message but only 1 s after the second. If the first message's timer
    // were still running, it would have hidden the text at 1.5 s.
    Step(50);
    EXPECT_TRUE(messageObject.activeSelf()) << "the second message runs its own full time";
    // 1.6 s after the second message, just past its 1.5 s.
    Step(30);
    EXPECT_FALSE(messageObject.activeSelf());
}

TEST_F(CheatsTest, VersionTextShowsTheBuildsVersion) {
    // Has to exist before the object is made, because the lines are logged during creation.
    engine::LogCapture log;
    auto& go = Make("AppVersionText");
    EXPECT_EQ(go.GetComponent<BitmapText>()->Text(), "VER. " + engine::Application::version());
    EXPECT_EQ(log.Count("'Version'"), 2u) << "a line naming the object before and after";
}

class MusicSwitcherTest : public CheatsTest {
protected:
    void SetUp() override {
        CheatsTest::SetUp();
        engine::input::InputSystem::Settings s;
        // The key bindings come from the game's own content folder, not from the cheat fixtures.
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(s));
    }
    void Press(SDL_Scancode code) {
        // Press and release each get a frame of their own, so repeated presses of one key are seen
        // as separate.
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.scancode = code;
            e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
            SDL_PushEvent(&e);
            Step();
        }
    }
    std::string Playing(engine::GameObject& go) {
        auto* clip = go.GetComponent<engine::audio::AudioSource>()->clip();
        return clip ? clip->name() : "";
    }
};

TEST_F(MusicSwitcherTest, BracketsPlayTheClipPointedAtThenStepWithWrapping) {
    auto& go = Make("DebugMusicSwitcher");
    auto* switcher = go.GetComponent<DebugMusicSwitcher>();
    Step();
    // Each row gives the key, the clip it should play and the index it should leave behind. A
    // press plays the clip at the current index first and moves afterwards. From 0, the left
    // bracket plays clip_a and wraps to 2; the right bracket then plays clip_c and wraps from 2 to
    // 0.
    struct KeyPress {
        SDL_Scancode key;
        const char* plays;
        int next;
    } presses[] = {
        {SDL_SCANCODE_LEFTBRACKET, "clip_a", 2},
        {SDL_SCANCODE_RIGHTBRACKET, "clip_c", 0},
        {SDL_SCANCODE_RIGHTBRACKET, "clip_a", 1},
        {SDL_SCANCODE_RIGHTBRACKET, "clip_b", 2},
    };
    for (const auto& p : presses) {
        Press(p.key);
        EXPECT_EQ(Playing(go), p.plays) << p.next;
        EXPECT_EQ(switcher->Current(), p.next);
    }
}

}  // namespace
