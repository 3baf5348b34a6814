#pragma once
// An engine with the game's own controller maps (content/input) and a players' input manager on
// its own object, with helpers that feed keys and pads the way devices send them.

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputEdge.h"
#include "engine/input/InputSystem.h"
#include "flow/input_players/InputPlayersManager.h"

namespace inputplayerstest {

using engine::input::InputEdge;
using Kind = engine::input::InputEdge::Kind;

class InputPlayersFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(1280, 720);
    }

    void InstallInput() {
        engine::input::InputSystem::Settings s;
        s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
        auto system = std::make_unique<engine::input::InputSystem>(s);
        input = system.get();
        engine::Engine::Get().AddSystem(std::move(system));
    }
    Game::InputPlayersManager& MakeManager() {
        manager = &engine::GameObject::Create("InputPlayersManager").AddComponent<Game::InputPlayersManager>();
        return *manager;
    }

    // One frame with the key (or pad button) down, then released for the next frame.
    void PressKey(SDL_Scancode key) {
        input->Feed({.kind = Kind::Key, .index = key, .down = true});
        Step();
        input->Feed({.kind = Kind::Key, .index = key, .down = false});
    }
    void PressPadButton(int pad, SDL_GameControllerButton button) {
        input->Feed({.kind = Kind::PadButton, .device = pad, .index = button, .down = true});
        Step();
        input->Feed({.kind = Kind::PadButton, .device = pad, .index = button, .down = false});
    }
    void ConnectPad(int pad, const std::string& name) {
        input->Feed({.kind = Kind::PadAdded, .device = pad, .gameController = true, .name = name});
        Step();
    }
    void DisconnectPad(int pad) {
        input->Feed({.kind = Kind::PadRemoved, .device = pad});
        Step();
    }

    engine::input::InputSystem* input = nullptr;
    Game::InputPlayersManager* manager = nullptr;
};

}  // namespace inputplayerstest
