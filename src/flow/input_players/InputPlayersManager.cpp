/*
 * Awake, Update and OnDestroy in the header lead into this code: it subscribes to controller
 * events and fetches the two players, polls keys and buttons once per frame, and finally
 * unsubscribes. A newly connected controller sends control back through SetControllersMap with the
 * last category chosen. The player pointers stay null when there is no input system, so the code
 * that reads them tests them first.
 */
#include "flow/input_players/InputPlayersManager.h"

#include <SDL_scancode.h>

#include "engine/core/Application.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Controller.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/UIOverlay.h"

namespace Game {

WOODHEW_TYPE(InputPlayersManager, "Game.InputPlayersManager") {}

namespace {
using engine::input::Controller;
using engine::input::ControllerStatus;
using engine::input::InputSystem;
using engine::input::Player;

// Room for eleven lines: 4 of padding plus 11 * 30 is 334, within 350. DebugLines has seven fixed
// lines, which leaves space for four controllers over both players.
constexpr engine::Vec2 kPanelSize{512, 350};
constexpr engine::Color kPanelColor{0.1f, 0.1f, 0.1f, 0.8f};
constexpr int kFontSize = 26;
constexpr float kLineHeight = 30;
constexpr float kPadding = 4;

void AddControllers(std::vector<std::string>& lines, const Player* player) {
    // A player that was not found adds no entries, so its heading stands alone.
    if (!player) return;
    for (const Controller* c : player->controllers()) lines.push_back(" - " + c->name());
}

const char* TrueFalse(bool value) { return value ? "True" : "False"; }
}  // namespace

// --- players and connections ---

void InputPlayersManager::TakePlayers() {
    InputSystem* system = engine::input::Input::system();
    // TakePlayers runs only from Awake, so a system that starts later is not picked up by this
    // instance.
    if (!system) return;
    system->ControllerConnectedEvent += {this, &InputPlayersManager::OnControllerConnected};
    system->ControllerDisconnectedEvent += {this, &InputPlayersManager::OnControllerDisconnected};
    // Remembered so that StopListening removes the handlers from the system they were added to,
    // not from whichever one is current by then.
    _listenedTo = system;
    _mainPlayer = system->GetPlayer(0);
    _secondPlayer = system->GetPlayer(1);
}

void InputPlayersManager::StopListening() {
    // An input system that has already stopped took its events with it.
    if (_listenedTo && InputSystem::Current() == _listenedTo) {
        _listenedTo->ControllerConnectedEvent -= {this, &InputPlayersManager::OnControllerConnected};
        _listenedTo->ControllerDisconnectedEvent -= {this, &InputPlayersManager::OnControllerDisconnected};
    }
    // Cleared in both cases, so a second call finds nothing to remove.
    _listenedTo = nullptr;
}

void InputPlayersManager::OnControllerConnected(const ControllerStatus& status) {
    engine::Log::Info("Controller connected: " + status.name + ", id: " + std::to_string(status.controllerId));
    // Before the first switch the players keep the categories they started with; switching to
    // "no category" would leave every player without maps.
    if (_currentMapName) SetControllersMap(*_currentMapName);
}

void InputPlayersManager::OnControllerDisconnected(const ControllerStatus& status) {
    engine::Log::Info("Controller disconnected: " + status.name);
}

// --- once per frame ---

void InputPlayersManager::Tick() {
    // The toggle comes before the drawing, so the overlay shows in the same frame in which B is
    // pressed.
    if (engine::input::Input::GetKeyDown(SDL_SCANCODE_B)) ToggleDebug();
    if (_secondPlayer && _secondPlayer->GetButtonDown("Pause")) _secondPlayer->SetPlaying(true);
    if (_showDebug) DrawDebugOverlay();
}

// --- debug overlay ---

void InputPlayersManager::ToggleDebug() {
    // Closing returns early; only opening logs the list of controllers, which covers all connected
    // ones and not just those assigned to the two players.
    if (_showDebug) {
        _showDebug = false;
        return;
    }
    std::string list = "Controllers: ";
    for (const Controller* c : engine::input::Input::GetControllers()) list += "\n- " + c->name();
    engine::Log::Info(list);
    _showDebug = true;
}

std::vector<std::string> InputPlayersManager::DebugLines() const {
    std::vector<std::string> lines{"Main Player: "};
    AddControllers(lines, _mainPlayer);
    lines.push_back("Second Player: ");
    AddControllers(lines, _secondPlayer);
    lines.push_back(" ");
    // A missing player reads as "False", the same as one that is present but not playing.
    lines.push_back(std::string("- Main Player, isPlaying: ") + TrueFalse(_mainPlayer && _mainPlayer->isPlaying()));
    lines.push_back(std::string("- Second Player, isPlaying: ") + TrueFalse(_secondPlayer && _secondPlayer->isPlaying()));
    lines.push_back(" ");
    lines.push_back("Current map name: " + _currentMapName.value_or(""));
    return lines;
}

// The panel sits in the top-left corner; the overlay counts from the bottom-left.
void InputPlayersManager::DrawDebugOverlay() const {
    const float top = static_cast<float>(engine::Screen::height());
    // The box is given by its lower edge: on a screen 1080 high it starts at 1080 - 350 = 730 and
    // reaches up to 1080.
    engine::ui::UIOverlay::Box({0, top - kPanelSize.y, kPanelSize.x, kPanelSize.y}, kPanelColor);
    float y = top - kPadding;
    for (const std::string& line : DebugLines()) {
        engine::ui::UIOverlay::Label({kPadding, y}, line, engine::Color::White(), kFontSize);
        // Rows go down by subtracting: at a height of 1080 the first is at 1076, the next at 1046.
        y -= kLineHeight;
    }
}

}  // namespace Game
