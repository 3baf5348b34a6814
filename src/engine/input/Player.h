#pragma once
// A numbered input player: the controllers assigned to it, its controller maps (enabled and
// disabled by category) and the state of every named action in the current frame.
//
// Action states are computed once at the start of each frame from the player's enabled maps over
// its controllers. A button action went down in a frame when one of its buttons went down (so a map
// enabled while its key is held does not fire) or an axis bound to it crossed into the press zone;
// a press and release within one frame reads as both down and up. An axis action is, per
// controller, the sum of its bindings clamped to -1..1 (two opposite keys cancel), and across
// controllers the value of largest magnitude.

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputConfig.h"

namespace engine::input {

class Controller;
class InputSystem;

// One map of a player, switched on and off with its category.
struct ControllerMap {
    const MapDefinition* definition = nullptr;
    bool enabled = false;
    const std::string& category() const { return definition->category; }
    ControllerType controllerType() const { return definition->controller; }
};

class Player {
public:
    Player(InputSystem& system, const PlayerDefinition& definition);

    // Identity.
    int id() const { return id_; }
    const std::string& name() const { return name_; }
    // True while this player takes part in the game (the game sets it; the library only keeps it).
    bool isPlaying() const { return playing_; }
    void SetPlaying(bool playing) { playing_ = playing; }

    // Actions by name (an unknown name is logged once and reads as not pressed / 0).
    bool GetButton(std::string_view action) const;
    bool GetButtonDown(std::string_view action) const;
    bool GetButtonUp(std::string_view action) const;
    float GetAxis(std::string_view action) const;
    // The same by action id (InputSystem::ActionId), for callers that look names up once.
    bool GetButton(int actionId) const { return Valid(actionId) && actions_[actionId].held; }
    bool GetButtonDown(int actionId) const { return Valid(actionId) && actions_[actionId].down; }
    bool GetButtonUp(int actionId) const { return Valid(actionId) && actions_[actionId].up; }
    float GetAxis(int actionId) const { return Valid(actionId) ? actions_[actionId].value : 0.0f; }
    // Any button of any assigned controller, whatever the maps.
    bool GetAnyButton() const;
    bool GetAnyButtonDown() const;
    bool GetAnyButtonUp() const;

    // Controllers.
    const std::vector<Controller*>& controllers() const { return controllers_; }
    // Adds a controller (once); removeFromOtherPlayers takes it from everyone else first.
    void AddController(Controller& controller, bool removeFromOtherPlayers = false);
    bool RemoveController(const Controller& controller);
    void ClearAllControllers();
    void ClearControllersOfType(ControllerType type);
    bool ContainsController(const Controller& controller) const;
    bool hasKeyboard() const { return ControllerCount(ControllerType::Keyboard) > 0; }
    bool hasMouse() const { return ControllerCount(ControllerType::Mouse) > 0; }
    int joystickCount() const { return ControllerCount(ControllerType::Joystick); }
    std::vector<Controller*> joysticks() const;
    int ControllerCount(ControllerType type) const;
    // The assigned controller used last (a button down or an axis pushed); none before any use.
    Controller* lastActiveController() const { return lastActive_; }

    // Controller maps.
    const std::vector<ControllerMap>& maps() const { return maps_; }
    void SetAllMapsEnabled(bool enabled);
    void SetMapsEnabled(bool enabled, std::string_view category);
    bool IsAnyMapEnabled(std::string_view category) const;

private:
    friend class InputSystem;

    struct ActionState {
        bool held = false, down = false, up = false;
        float value = 0;
    };
    struct Scratch {
        float sum = 0;
        bool edge = false;  // a bound button went down this frame
        bool analog = false;
    };

    bool Valid(int id) const { return id >= 0 && id < static_cast<int>(actions_.size()); }
    int Lookup(std::string_view action) const;
    void Update();  // the frame's action states
    void Forget(const Controller& controller);

    InputSystem& system_;
    int id_;
    std::string name_;
    bool playing_;
    std::vector<Controller*> controllers_;
    std::vector<ControllerMap> maps_;
    std::vector<ActionState> actions_;
    std::vector<Scratch> scratch_;  // per action, for one controller at a time
    std::vector<float> best_;       // per action: the value of largest magnitude so far
    std::vector<unsigned char> edge_, analog_;
    Controller* lastActive_ = nullptr;
};

}  // namespace engine::input
