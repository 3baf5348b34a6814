/*
 * Feeds made-up SDL events through the real input system and checks which kind of input the
 * tracker reports. An event goes onto SDL's queue, Step runs a frame that takes it in, and only
 * then are the static LastInput and PreviousInput read. Being static, they outlive the objects of
 * one test, so the fixture resets them both before and after.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/input/InputSystem.h"
#include "screens/input/ActiveInputHelper.h"

namespace {

using enginetest::EngineFixture;

class ActiveInput : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::input::InputSystem::Settings s;
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(s));
        ActiveInputHelper::Reset();
        helper = &engine::GameObject::Create("Input").AddComponent<ActiveInputHelper>();
        Step();
    }
    void TearDown() override {
        ActiveInputHelper::Reset();
        EngineFixture::TearDown();
    }
    static void Push(SDL_Event e) { SDL_PushEvent(&e); }
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        // Zeroed first, so fields left unset, such as the repeat count, read as a fresh key press.
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        // Taken from the scancode under the current keyboard layout, so the two codes agree.
        e.key.keysym.sym = SDL_GetKeyFromScancode(code);
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    static SDL_Event Mouse(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        return e;
    }
    ActiveInputHelper* helper = nullptr;
};

TEST_F(ActiveInput, StartsAsTouchThenFollowsMouseAndKeyboardAndShowsTheChange) {
    EXPECT_EQ(ActiveInputHelper::LastInput(), InputKind::Touch);
    Push(Mouse(SDL_MOUSEBUTTONDOWN));
    Step();
    EXPECT_EQ(ActiveInputHelper::LastInput(), InputKind::Mouse);
    EXPECT_EQ(ActiveInputHelper::PreviousInput(), InputKind::Touch) << "a change shows for one frame";
    Push(Mouse(SDL_MOUSEBUTTONUP));
    Step();
    EXPECT_EQ(ActiveInputHelper::LastInput(), InputKind::Mouse) << "releasing changes nothing";
    EXPECT_EQ(ActiveInputHelper::PreviousInput(), InputKind::Mouse);
    Push(Key(SDL_KEYDOWN, SDL_SCANCODE_SPACE));
    Step();
    EXPECT_EQ(ActiveInputHelper::LastInput(), InputKind::Keyboard);
    Push(Key(SDL_KEYUP, SDL_SCANCODE_SPACE));
    // The first frame takes in the release; the second runs with no key down and no new event,
    // where a fall back to Touch would show.
    Step(2);
    EXPECT_EQ(ActiveInputHelper::LastInput(), InputKind::Keyboard) << "nothing held: it keeps its value";
}

}  // namespace
