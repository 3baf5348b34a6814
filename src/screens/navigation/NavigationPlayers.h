#pragma once
// Input players 0 and 1 as the screens reach them: through the players manager when the scene
// binds one, else straight from the input library (they are the same players).

#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "flow/input_players/InputPlayersManager.h"

namespace Navigation {

inline engine::input::Player* InputPlayer(const Game::InputPlayersManager* manager, int id) {
    if (manager)
        if (auto* player = id == 0 ? manager->MainPlayer() : manager->SecondPlayer()) return player;
    return engine::input::Input::GetPlayer(id);
}

inline bool HasJoystick(const engine::input::Player* player) { return player && player->joystickCount() > 0; }

}  // namespace Navigation
