/*
 * Builds an input system inside a running engine and feeds it made-up device events. A test calls
 * one of the Install functions first, then queues events with the static helpers, and then steps
 * the engine, which is when the queue is read and the players' actions change. The engine owns the
 * system, while the fixture keeps a plain pointer to it for the tests. The map text at the end
 * gives two players different keyboard layouts and shares the joystick and custom maps between
 * them.
 */
#pragma once
// An engine with an input system built from a small map text (or the game's content maps), and
// helpers that push SDL events the way devices send them.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/input/InputSystem.h"

namespace inputtest {

using namespace engine::input;

class InputFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Finger positions are fractions of the screen, so tests depend on this size to turn them
        // into pixels: 0.25 across is x = 200.
        engine::Screen::SetSize(800, 600);
    }

    // Installs the system with maps from text (actions and maps; players default when absent).
    InputSystem& Install(const std::string& mapsJson, InputSystem::Settings settings = {}) {
        InputConfig config;
        config.AddText(mapsJson, "test.json", &problems_);
        // A failed check prints the first problem. The message is built only on failure, so
        // front() is not called on an empty list.
        EXPECT_TRUE(problems_.empty()) << problems_.front();
        settings.config = std::move(config);
        return InstallWith(std::move(settings));
    }
    InputSystem& InstallContent() {
        InputSystem::Settings s;
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        return InstallWith(std::move(s));
    }
    InputSystem& InstallWith(InputSystem::Settings settings) {
        auto sys = std::make_unique<InputSystem>(std::move(settings));
        // The pointer is taken before ownership moves to the engine. It is good only as long as
        // the engine keeps the system, so after a shutdown a test must install again before using
        // input_.
        input_ = sys.get();
        engine::Engine::Get().AddSystem(std::move(sys));
        return *input_;
    }

    // Devices, through SDL's queue (read at the next Step).
    static void Key(SDL_Scancode key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = key;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        SDL_PushEvent(&e);
    }
    // x and y are fractions from 0 to 1 with y growing downwards, as SDL reports fingers. All
    // fingers share one touch device and differ only by finger id.
    static void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // x and y are window pixels with y growing downwards, unlike the engine's mouse position,
    // which counts from the bottom.
    static void MouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    static void MouseMove(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }

    // Has no null check, so it needs an installed system and an id that the maps define;
    // kTwoCategories has 0 and 1.
    Player& P(int id) { return *input_->GetPlayer(id); }

    InputSystem* input_ = nullptr;
    std::vector<std::string> problems_;
};

// A small set of maps: player 0 WASD-ish, player 1 on the arrows, categories A and B.
inline const char* kTwoCategories = R"({
  "actions": [{"name": "Jump"}, {"name": "Fire"}, {"name": "Horizontal", "type": "Axis"}],
  "players": [
    {"id": 0, "playing": true, "mouse": true, "touch": true, "startCategory": "A"},
    {"id": 1, "layouts": {"Keyboard": "Second"}, "startCategory": "A"}],
  "maps": [
    {"category": "A", "controller": "Keyboard", "bindings": [
      {"action": "Jump", "element": "Space"}, {"action": "Jump", "element": "W"},
      {"action": "Horizontal", "element": "A", "sign": -1}, {"action": "Horizontal", "element": "D"}]},
    {"category": "B", "controller": "Keyboard", "bindings": [{"action": "Fire", "element": "Space"}]},
    {"category": "A", "controller": "Keyboard", "layout": "Second", "bindings": [
      {"action": "Jump", "element": "Up"},
      {"action": "Horizontal", "element": "Left", "sign": -1}, {"action": "Horizontal", "element": "Right"}]},
    {"category": "A", "controller": "Joystick", "bindings": [
      {"action": "Jump", "element": "a"}, {"action": "Horizontal", "element": "leftx"},
      {"action": "Horizontal", "element": "dpleft", "sign": -1}, {"action": "Horizontal", "element": "dpright"}]},
    {"category": "A", "controller": "Custom", "bindings": [
      {"action": "Jump", "element": "ButtonJump"},
      {"action": "Horizontal", "element": "StickX", "elementType": "Axis"}]}
  ]
})";

}  // namespace inputtest
