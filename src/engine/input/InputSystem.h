#pragma once
// The input library's part of the frame loop. It owns the controllers (keyboard, mouse, the touch
// controls and every joystick), the input players and the touches, turns SDL's events into input
// edges, and at the start of each frame turns the edges gathered since the last one into this
// frame's state: raw keys and buttons with their pressed and released edges, touches with phases,
// the on-screen controls, every player's actions, and the kind of input used last.
//
// With --record-input F every edge is written to F (at shutdown) with its frame; with
// --replay-input F live devices are ignored and the file's edges are fed back frame by frame, so a
// run plays the same input again.

#include <SDL_scancode.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/input/Controller.h"
#include "engine/input/InputConfig.h"
#include "engine/input/InputEdge.h"
#include "engine/input/InputRecording.h"
#include "engine/input/Player.h"
#include "engine/input/SdlInput.h"
#include "engine/input/TouchControls.h"

namespace engine {
class Engine;
}

namespace engine::input {

class InputSystem : public EngineSystem {
public:
    struct Settings {
        std::string configFolder;           // the maps' folder, read when no config is given
        std::optional<InputConfig> config;  // the maps themselves (tests)
        std::string recordPath, replayPath;
        bool mouseActsAsFinger = true;
        // Take the folder (<content>/input) and the recording options from the engine's options
        // when the engine starts (what Install asks for).
        bool fromEngineOptions = false;
    };
    // "--record-input F" and "--replay-input F" (also "--record-input=F") of the engine's options.
    static void ParseArgs(const std::vector<std::string>& args, Settings& settings);

    explicit InputSystem(Settings settings);
    ~InputSystem() override;
    // The running input system (set up when the engine started it), or none.
    static InputSystem* Current() { return current_; }

    // Frame loop.
    std::string_view Name() const override { return "Input"; }
    void OnInit() override;
    void OnEvent(const SDL_Event& event) override;
    void OnBeginFrame() override;
    void OnShutdown() override;

    // Players.
    Player* GetPlayer(int id) const;
    const std::vector<Player*>& players() const { return playerList_; }

    // Actions.
    const InputConfig& config() const { return config_; }
    // -1 for an unknown name, which is logged once.
    int ActionId(std::string_view name) const;
    int CustomElement(std::string_view name, bool axis);

    // Controllers. Connect and disconnect events come at the start of a frame, after the new pad
    // has been assigned (to the first player without a joystick) or the lost one taken away.
    std::vector<Controller*> controllers() const;
    Controller& keyboard() const { return *keyboard_; }
    Controller& mouse() const { return *mouse_; }
    Controller& touchController() const { return *touch_; }
    Controller* GetJoystick(int id) const;
    Event<const ControllerStatus&> ControllerConnectedEvent;
    Event<const ControllerStatus&> ControllerDisconnectedEvent;

    // Raw keys (for tools and debug keys that read the keyboard directly).
    bool GetKey(SDL_Scancode key) const { return keyboard_->GetButton(key); }
    bool GetKeyDown(SDL_Scancode key) const { return keyboard_->GetButtonDown(key); }
    bool GetKeyUp(SDL_Scancode key) const { return keyboard_->GetButtonUp(key); }
    bool anyKey() const { return keyboard_->GetAnyButton() || mouse_->GetAnyButton(); }
    bool anyKeyDown() const { return keyboard_->GetAnyButtonDown() || mouse_->GetAnyButtonDown(); }

    // Mouse (buttons 0 left, 1 right, 2 middle). On phones a finger also moves and presses it.
    bool GetMouseButton(int button) const { return mouse_->GetButton(button); }
    bool GetMouseButtonDown(int button) const { return mouse_->GetButtonDown(button); }
    bool GetMouseButtonUp(int button) const { return mouse_->GetButtonUp(button); }
    Vec2 mousePosition() const { return mousePosition_; }  // screen pixels, y up
    Vec2 mouseScrollDelta() const { return wheel_; }       // this frame's wheel steps

    // Touches of this frame (a finger that lifted shows once more, Ended). The mouse acting as a
    // finger drives the on-screen controls only, never these.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    TouchControls& touchControls() { return touchControls_; }
    bool mouseActsAsFinger() const { return mouseActsAsFinger_; }
    void SetMouseActsAsFinger(bool on) { mouseActsAsFinger_ = on; }

    // The kind of controller that was used last (starts as Custom: touch).
    ControllerType lastInputKind() const { return lastKind_; }

    // Recording and replay.
    bool recording() const { return !settings_.recordPath.empty(); }
    bool replaying() const { return replay_.has_value(); }
    bool replayFinished() const { return replaying() && replayCursor_ >= replay_->entries.size(); }
    const InputRecording& recorded() const { return recorded_; }
    bool SaveRecording() const;
    // Frames begun so far; the frame number that edges are recorded under.
    std::int64_t frame() const { return frame_; }

    // Feeds an edge as if a device had sent it (tests and tools); recorded like any other.
    void Feed(const InputEdge& edge);

private:
    struct Finger {
        bool down = false;     // touching (or lifted this frame)
        bool began = false;    // touched down since the last frame
        bool lifted = false;   // lifted since the last frame
        bool ended = false;    // reported as Ended this frame: gone next frame
        Vec2 position, framePosition;
    };

    void Setup();
    void Apply(const InputEdge& edge, const SdlInput::PadDevice* device);
    void ConnectPad(const InputEdge& edge, const SdlInput::PadDevice* device);
    void DisconnectPad(int id);
    void UpdateTouches();
    std::vector<TouchControls::Pointer> Pointers();
    bool FingerBusy(int id) const;

    static inline InputSystem* current_ = nullptr;

    Settings settings_;
    InputConfig config_;
    std::unique_ptr<Controller> keyboard_, mouse_, touch_;
    std::vector<std::unique_ptr<Controller>> joysticks_;
    std::vector<std::unique_ptr<Player>> players_;
    std::vector<Player*> playerList_;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> actionIds_;
    mutable std::set<std::string, std::less<>> unknownActions_;

    SdlInput sdl_;
    bool sdlPads_ = false;
    std::vector<ControllerStatus> connected_, disconnected_;

    Vec2 mousePosition_, wheel_, pendingWheel_;
    bool mouseFingerDown_ = false;
    bool leftFromTouch_ = false;  // the left button's last press came from a finger
    bool mouseActsAsFinger_;
    std::vector<Finger> fingers_;
    std::vector<int> fingerOrder_;  // ids in the order they touched down
    std::vector<Touch> touches_;
    TouchControls touchControls_;
    ControllerType lastKind_ = ControllerType::Custom;

    std::int64_t frame_ = 0;
    InputRecording recorded_;
    std::optional<InputRecording> replay_;
    size_t replayCursor_ = 0;
};

// Adds the input system to the engine, with the maps of <content>/input and the recording options.
void Install(Engine& engine);

}  // namespace engine::input
