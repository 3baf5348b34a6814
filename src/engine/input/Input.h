#pragma once
// What the game reads: the input players, raw keys, the mouse, touches and the kind of input used
// last, from the running input system. Without one (before the engine starts, or in a tool that
// has none) nothing is pressed, GetPlayer answers none and isReady is false.

#include <SDL_scancode.h>

#include <string_view>
#include <vector>

#include "engine/input/InputTypes.h"

namespace engine::input {

class Controller;
class InputSystem;
class Player;
class TouchControls;

class Input {
public:
    static bool isReady();
    static InputSystem* system();

    // Players.
    static Player* GetPlayer(int id);
    static std::vector<Player*> GetPlayers();

    // Controllers the library knows (keyboard, mouse, touch controls, joysticks).
    static std::vector<Controller*> GetControllers();
    static ControllerType lastInputKind();

    // Raw keys.
    static bool GetKey(SDL_Scancode key);
    static bool GetKeyDown(SDL_Scancode key);
    static bool GetKeyUp(SDL_Scancode key);
    static bool anyKey();
    static bool anyKeyDown();

    // Mouse: 0 left (primary), 1 right, 2 middle; positions in screen pixels, y up.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 mousePosition();
    static Vec2 mouseScrollDelta();

    // Touches of this frame.
    static int touchCount();
    static Touch GetTouch(int index);  // a default touch when index is out of range
    static const std::vector<Touch>& touches();
    static TouchControls* touchControls();
};

}  // namespace engine::input
