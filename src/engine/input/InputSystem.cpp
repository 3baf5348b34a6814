/*
 * Gathers input edges from SDL, from a replay or from Feed and turns them once per frame into the
 * state of controllers, touches and players. Setup must come first, since it builds the
 * controllers that the rest works on. Live events and replayed entries meet in Apply, which
 * records them if asked and updates the raw state; OnBeginFrame then moves every device to the new
 * frame, derives the touches and updates the players. The counter frame_ ties recording and replay
 * together, so an edge is played in the same frame that first saw it.
 */
#include "engine/input/InputSystem.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::input {
namespace {

using Kind = InputEdge::Kind;

}  // namespace

void InputSystem::ParseArgs(const std::vector<std::string>& args, Settings& settings) {
    // Accepts "--record-input file" as well as "--record-input=file". In the first form i moves on
    // to the value, so that the loop does not read it as an option. An option that comes last
    // without a value is ignored.
    auto take = [&](size_t& i, std::string_view option, std::string& out) {
        const std::string& a = args[i];
        if (a == option && i + 1 < args.size()) {
            out = args[++i];
            return true;
        }
        if (a.size() > option.size() && a.starts_with(option) && a[option.size()] == '=') {
            out = a.substr(option.size() + 1);
            return true;
        }
        return false;
    };
    for (size_t i = 0; i < args.size(); ++i)
        if (!take(i, "--record-input", settings.recordPath)) take(i, "--replay-input", settings.replayPath);
}

// The flag is read from settings_ because the parameter has already been moved from. sdl_ gets
// FingerBusy as a callback to ask whether a finger id is still in use.
InputSystem::InputSystem(Settings settings)
    : settings_(std::move(settings)),
      sdl_([this](int id) { return FingerBusy(id); }),
      mouseActsAsFinger_(settings_.mouseActsAsFinger),
      touchControls_(*this) {}

InputSystem::~InputSystem() {
    // Another instance may have run Setup since and taken over current_; that one must stay.
    if (current_ == this) current_ = nullptr;
}

// Frame loop

void InputSystem::OnInit() {
    if (settings_.fromEngineOptions) {
        const EngineOptions& o = Engine::Get().Options();
        settings_.configFolder = o.contentDir + "/input";
        ParseArgs(o.extraArgs, settings_);
    }
    Setup();
    // Pads keep reporting while the window is not focused (and when there is no window at all).
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    // Asked after Setup, which is where the replay gets loaded. sdlPads_ remembers that the
    // subsystem was started, so that OnShutdown quits it only then.
    if (!replaying()) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) sdlPads_ = true;
        else Log::Warning(std::string("Input: game controllers are not available: ") + SDL_GetError());
    }
}

void InputSystem::Setup() {
    if (settings_.config) {
        config_ = std::move(*settings_.config);
        // A moved-from optional still counts as filled, so it is emptied by hand.
        settings_.config.reset();
        config_.AddDefaultPlayers();
    } else {
        std::vector<std::string> problems;
        if (!settings_.configFolder.empty() && !Files::DirectoryExists(settings_.configFolder))
            Log::Warning("Input: no controller maps: the folder " + settings_.configFolder + " does not exist");
        config_ = InputConfig::LoadFolder(settings_.configFolder, &problems);
        for (const std::string& p : problems) Log::Error("Input maps: " + p);
    }

    actionIds_.clear();
    // The id of an action is its index in config_.actions, the same number that Binding::action
    // holds. If a name occurs twice, the first id stays.
    for (size_t i = 0; i < config_.actions.size(); ++i) actionIds_.emplace(config_.actions[i].name, static_cast<int>(i));

    // A non-null keyboard_ doubles as the sign that Setup has run: OnEvent, OnBeginFrame, Feed and
    // controllers() test it before they touch any device. Buttons are indexed by scancode.
    keyboard_ = std::make_unique<Controller>(ControllerType::Keyboard, 0, "Keyboard", SDL_NUM_SCANCODES, 0);
    mouse_ = std::make_unique<Controller>(ControllerType::Mouse, 0, "Mouse", kMouseButtonCount, 0);
    touch_ = std::make_unique<Controller>(ControllerType::Custom, 0, "Touch Controls",
                                          static_cast<int>(config_.customButtons.size()),
                                          static_cast<int>(config_.customAxes.size()));
    players_.clear();
    playerList_.clear();
    for (const PlayerDefinition& def : config_.players) {
        auto p = std::make_unique<Player>(*this, def);
        if (def.keyboard) p->AddController(*keyboard_);
        if (def.mouse) p->AddController(*mouse_);
        if (def.touch) p->AddController(*touch_);
        // The raw pointer stays valid when players_ grows, because each Player lives in its own
        // allocation.
        playerList_.push_back(p.get());
        players_.push_back(std::move(p));
    }

    if (!settings_.replayPath.empty()) {
        std::string error;
        replay_ = InputRecording::Load(settings_.replayPath, &error);
        if (replay_) Log::Info("Input: replaying " + settings_.replayPath);
        else Log::Error("Input: cannot replay: " + error);
    }
    current_ = this;
}

void InputSystem::OnEvent(const SDL_Event& event) {
    if (replaying() || !keyboard_) return;  // a replay owns the input; live devices stay out of it
    sdl_.Translate(event, [this](const InputEdge& edge, const SdlInput::PadDevice* device) { Apply(edge, device); });
}

void InputSystem::OnBeginFrame() {
    if (!keyboard_) return;
    if (replay_) {
        // Due entries are applied before the devices begin their frame, just as live events arrive
        // before it. The null device means that a replayed pad has no SDL handle.
        auto& entries = replay_->entries;
        while (replayCursor_ < entries.size() && entries[replayCursor_].frame <= frame_) Apply(entries[replayCursor_++].edge, nullptr);
        // True in one frame only, that of the last entry, because frame_ moves on afterwards.
        if (replayCursor_ == entries.size() && !entries.empty() && entries.back().frame == frame_)
            Log::Info("Input: the replay has ended");
    }

    double now = Time::RealtimeSinceStartup();
    keyboard_->BeginFrame(now);
    mouse_->BeginFrame(now);
    for (auto& j : joysticks_) j->BeginFrame(now);
    // Wheel steps add up between frames and are shown for one frame: two edges of 1 give 2, then 0
    // if nothing follows.
    wheel_ = pendingWheel_;
    pendingWheel_ = {};

    // The order matters: the touch controls work on this frame's touches and feed touch_, so
    // touch_ begins its frame after them, and the players come after all controllers.
    UpdateTouches();
    touchControls_.Update(Pointers(), *touch_);
    touch_->BeginFrame(now);

    for (auto& p : players_) p->Update();

    // News of pads last, so that handlers see the frame's state with the pad assigned.
    auto connected = std::move(connected_);
    auto disconnected = std::move(disconnected_);
    connected_.clear();
    disconnected_.clear();
    for (auto& s : disconnected) ControllerDisconnectedEvent.Invoke(s);
    for (auto& s : connected) ControllerConnectedEvent.Invoke(s);
    ++frame_;
}

void InputSystem::OnShutdown() {
    if (recording() && SaveRecording()) Log::Info("Input: recorded to " + settings_.recordPath);
    // Players hold on to pads they do not own, so they have to let go before the pads are
    // destroyed.
    for (auto& j : joysticks_)
        for (Player* p : playerList_) p->Forget(*j);
    joysticks_.clear();
    sdl_.Reset();
    if (sdlPads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    sdlPads_ = false;
}

// Players and actions

Player* InputSystem::GetPlayer(int id) const {
    for (Player* p : playerList_)
        if (p->id() == id) return p;
    return nullptr;
}

int InputSystem::ActionId(std::string_view name) const {
    auto it = actionIds_.find(name);
    if (it != actionIds_.end()) return it->second;
    // insert reports whether the name is new, so a name looked up every frame is warned about
    // once.
    if (unknownActions_.insert(std::string(name)).second)
        Log::Warning("Input: no action \"" + std::string(name) + "\"");
    return -1;
}

int InputSystem::CustomElement(std::string_view name, bool axis) {
    int index = config_.CustomElement(name, axis);
    // Interning may have added an element, and touch_ needs room for its index. Before Setup there
    // is no touch_ yet.
    if (touch_)
        touch_->Resize(static_cast<int>(config_.customButtons.size()), static_cast<int>(config_.customAxes.size()));
    return index;
}

// Controllers

std::vector<Controller*> InputSystem::controllers() const {
    std::vector<Controller*> out;
    if (!keyboard_) return out;
    out = {keyboard_.get(), mouse_.get(), touch_.get()};
    for (auto& j : joysticks_) out.push_back(j.get());
    return out;
}

Controller* InputSystem::GetJoystick(int id) const {
    for (auto& j : joysticks_)
        if (j->id() == id) return j.get();
    return nullptr;
}

void InputSystem::ConnectPad(const InputEdge& edge, const SdlInput::PadDevice* device) {
    // The id is already connected: the handle that came with the edge is closed here, since no
    // Controller will take it over.
    if (GetJoystick(edge.device)) {
        if (device && device->pad) SDL_GameControllerClose(device->pad);
        else if (device && device->joystick) SDL_JoystickClose(device->joystick);
        return;
    }
    auto c = std::make_unique<Controller>(ControllerType::Joystick, edge.device, edge.name, SDL_CONTROLLER_BUTTON_MAX,
                                          SDL_CONTROLLER_AXIS_MAX);
    c->gameController_ = edge.gameController;
    if (device) c->SetDevice(device->pad, device->joystick, device->rumble);
    // The pad goes to the first player without one. With two players, the first pad goes to the
    // first, the second to the other, and a third stays unassigned but is still listed in
    // joysticks_.
    for (Player* p : playerList_) {
        if (p->joystickCount() == 0) {
            p->AddController(*c);
            break;
        }
    }
    connected_.push_back(ControllerStatus{c->name(), c->id(), ControllerType::Joystick});
    joysticks_.push_back(std::move(c));
}

void InputSystem::DisconnectPad(int id) {
    auto it = std::find_if(joysticks_.begin(), joysticks_.end(), [id](auto& j) { return j->id() == id; });
    if (it == joysticks_.end()) return;
    for (Player* p : playerList_) p->Forget(**it);
    // The name is copied before erase destroys the controller.
    disconnected_.push_back(ControllerStatus{(*it)->name(), id, ControllerType::Joystick});
    joysticks_.erase(it);
}

// Edges

void InputSystem::Feed(const InputEdge& edge) {
    if (keyboard_) Apply(edge, nullptr);
}

void InputSystem::Apply(const InputEdge& e, const SdlInput::PadDevice* device) {
    // frame_ already names the coming frame: OnBeginFrame raises it at its end, so an edge that
    // arrives after frame 4 has begun is stored under 5 and replayed at the start of 5.
    if (recording()) recorded_.Add(frame_, e);
    switch (e.kind) {
        case Kind::Key:
            keyboard_->ApplyButton(e.index, e.down);
            if (e.down) lastKind_ = ControllerType::Keyboard;
            break;
        case Kind::MouseButton:
            mouse_->ApplyButton(e.index, e.down);
            mousePosition_ = {e.x, e.y};
            // Remembers where the latest left press came from, so that Pointers does not count a
            // finger twice, as a touch and as the mouse.
            if (e.down && e.index == kMouseLeft) leftFromTouch_ = e.fromTouch;
            if (e.down && !e.fromTouch) lastKind_ = ControllerType::Mouse;
            break;
        case Kind::MouseMove: mousePosition_ = {e.x, e.y}; break;
        case Kind::MouseWheel:
            pendingWheel_ += Vec2{e.x, e.y};
            lastKind_ = ControllerType::Mouse;
            break;
        case Kind::PadAdded: ConnectPad(e, device); break;
        case Kind::PadRemoved: DisconnectPad(e.device); break;
        case Kind::PadButton:
            if (Controller* c = GetJoystick(e.device)) {
                c->ApplyButton(e.index, e.down);
                if (e.down) lastKind_ = ControllerType::Joystick;
            }
            break;
        case Kind::PadAxis:
            if (Controller* c = GetJoystick(e.device)) {
                c->ApplyAxis(e.index, e.x);
                // A slight deflection below the threshold does not make the pad the last used
                // device.
                if (std::abs(e.x) >= Controller::kAxisPressThreshold) lastKind_ = ControllerType::Joystick;
            }
            break;
        case Kind::TouchDown: {
            if (e.device < 0 || e.device >= InputRecording::kMaxFingers) break;
            // The resize can move the vector's contents, so the reference is taken after it.
            if (fingers_.size() <= static_cast<size_t>(e.device)) fingers_.resize(static_cast<size_t>(e.device) + 1);
            Finger& f = fingers_[e.device];
            if (f.down) break;
            f = Finger{true, true, false, false, {e.x, e.y}, {e.x, e.y}};
            fingerOrder_.push_back(e.device);
            lastKind_ = ControllerType::Custom;
            break;
        }
        case Kind::TouchMove:
        case Kind::TouchUp: {
            if (e.device < 0 || static_cast<size_t>(e.device) >= fingers_.size()) break;
            Finger& f = fingers_[e.device];
            // Once lifted, a finger ignores further edges until UpdateTouches has cleared it, so
            // its last position stands.
            if (!f.down || f.lifted || f.ended) break;
            f.position = {e.x, e.y};
            if (e.kind == Kind::TouchUp) f.lifted = true;
            break;
        }
    }
}

// Touches

bool InputSystem::FingerBusy(int id) const {
    return id >= 0 && static_cast<size_t>(id) < fingers_.size() && fingers_[id].down;
}

void InputSystem::UpdateTouches() {
    // Fingers reported as Ended last frame are gone now.
    std::erase_if(fingerOrder_, [this](int id) {
        Finger& f = fingers_[id];
        if (!f.ended) return false;
        f = Finger{};
        return true;
    });
    touches_.clear();
    for (int id : fingerOrder_) {
        Finger& f = fingers_[id];
        Touch t;
        t.fingerId = id;
        t.position = f.position;
        t.deltaPosition = f.position - f.framePosition;
        if (f.began) {
            t.phase = TouchPhase::Began;  // a finger that also lifted shows Ended next frame
            f.began = false;
        } else if (f.lifted) {
            t.phase = TouchPhase::Ended;
            f.ended = true;
        } else {
            t.phase = t.deltaPosition == Vec2{} ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        f.framePosition = f.position;
        touches_.push_back(t);
    }
}

std::vector<TouchControls::Pointer> InputSystem::Pointers() {
    std::vector<TouchControls::Pointer> out;
    out.reserve(touches_.size() + 1);
    for (const Touch& t : touches_) out.push_back({t.fingerId, t.position, t.phase});
    if (mouseActsAsFinger_) {
        bool pressed = mouse_->GetButtonDown(kMouseLeft) && !leftFromTouch_;
        if (pressed && !mouseFingerDown_) {
            out.push_back({TouchControls::kMousePointer, mousePosition_, TouchPhase::Began});
            // A click that is already over still gives Began now; the next call finds the button
            // up and gives Ended.
            mouseFingerDown_ = true;
        } else if (mouseFingerDown_) {
            bool held = mouse_->GetButton(kMouseLeft);
            out.push_back({TouchControls::kMousePointer, mousePosition_, held ? TouchPhase::Moved : TouchPhase::Ended});
            mouseFingerDown_ = held;
        }
    }
    return out;
}

// Recording

bool InputSystem::SaveRecording() const {
    // Writes everything recorded so far and keeps it, so a later call saves the longer recording.
    if (!recording()) return false;
    return recorded_.Save(settings_.recordPath);
}

// Installation

void Install(Engine& engine) {
    // The engine's options are not read here but in OnInit. Except on mobile platforms, the left
    // mouse button can work the touch controls.
    InputSystem::Settings s;
    s.fromEngineOptions = true;
    s.mouseActsAsFinger = !Application::isMobilePlatform();
    engine.AddSystem(std::make_unique<InputSystem>(std::move(s)));
}

}  // namespace engine::input
