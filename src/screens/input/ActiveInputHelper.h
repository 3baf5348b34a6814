#pragma once
// Which kind of input the first player used last, classified once per frame: a finger on the
// screen, then a mouse press, then a held keyboard or pad button of the player's last active
// controller. Screens switch their look and selection on it.

#include "engine/core/Behaviour.h"

namespace engine::input {
class Player;
}

enum class InputKind { Keyboard = 0, Mouse = 1, Joystick = 2, Touch = 20 };

class ActiveInputHelper : public engine::Behaviour {
public:
    static InputKind LastInput() { return lastInput_; }
    static InputKind PreviousInput() { return previousInput_; }
    // Back to the start-of-run state (tests).
    static void Reset() { lastInput_ = previousInput_ = InputKind::Touch; }

    engine::input::Player* Player() const { return player_; }

    void OnEnable() override;
    void Update() override;
    // One classification step (what Update runs).
    void Classify();

private:
    static inline InputKind lastInput_ = InputKind::Touch;
    static inline InputKind previousInput_ = InputKind::Touch;
    engine::input::Player* player_ = nullptr;
};
