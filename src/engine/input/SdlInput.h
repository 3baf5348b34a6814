#pragma once
// Turns SDL's input events into input edges: window coordinates into screen pixels (y up), SDL's
// finger ids into small ones, joystick instances into joystick ids, and raw joysticks (unknown to
// the controller database) into the game-controller layout as well as can be guessed: buttons 0-10
// as A, B, X, Y, Back, Guide, Start, the stick clicks and shoulders, axes 0-3 as the two sticks,
// the first hat as the d-pad.

#include <SDL.h>

#include <functional>
#include <map>
#include <utility>

#include "engine/input/InputEdge.h"

namespace engine::input {

class SdlInput {
public:
    // An opened pad, handed over with its PadAdded edge.
    struct PadDevice {
        SDL_GameController* pad = nullptr;
        SDL_Joystick* joystick = nullptr;
        bool rumble = false;
    };
    using Emit = std::function<void(const InputEdge&, const PadDevice*)>;
    // Whether a small finger id is still in use by the touches of the frame.
    using FingerBusy = std::function<bool(int)>;

    explicit SdlInput(FingerBusy busy) : fingerBusy_(std::move(busy)) {}

    void Translate(const SDL_Event& event, const Emit& emit);
    // Forgets every pad and finger (the devices are closed by their controllers).
    void Reset();

private:
    struct Pad {
        int id = 0;
        bool gameController = false;
        Uint8 hat = 0;
    };

    void PadAdded(int deviceIndex, const Emit& emit);
    int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create);

    FingerBusy fingerBusy_;
    std::map<SDL_JoystickID, Pad> pads_;
    std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingers_;
};

}  // namespace engine::input
