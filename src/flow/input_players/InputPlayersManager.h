#pragma once
// The one place that knows the two players' input devices: which input player is which, the
// controller-map category every player uses, the second player joining with "Pause", and a debug
// overlay of the controllers (key B). A scene component of "Main", bound as one instance.
//
// Other game folders (the screens among them) include this header and call the manager without
// linking game_flow: everything they call is defined here, and every virtual is inline so that the
// class has no key function and its type identity is available wherever the header is.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "hero/characters/IBubblesOwner.h"

namespace engine::input {
class InputSystem;
struct ControllerStatus;
}

namespace Game {

class InputPlayersManager : public engine::Behaviour, public Gameplay::Characters::ISecondPlayerConnection {
public:
    static constexpr std::string_view MenuMap = "Menu";
    static constexpr std::string_view GameplayMap = "Gameplay";

    // Input players 0 and 1; none when the input library was not ready when the manager was made.
    engine::input::Player* MainPlayer() const { return _mainPlayer; }
    engine::input::Player* SecondPlayer() const { return _secondPlayer; }

    // Controller maps: every input player gets only the maps of one category.
    void SetControllersMap(std::string_view mapName);
    void SetControllersForMenu() { SetControllersMap(MenuMap); }
    void SetControllersForGameplay() { SetControllersMap(GameplayMap); }
    // The category switched to last; none before the first switch.
    const std::optional<std::string>& CurrentMapName() const { return _currentMapName; }

    // The second player.
    void DisconnectSecondPlayer() override {
        if (_secondPlayer) _secondPlayer->SetPlaying(false);
    }
    void MapEditorSetup() {
        if (_secondPlayer) _secondPlayer->SetPlaying(false);
        if (_mainPlayer) _mainPlayer->SetPlaying(true);
    }
    // Nobody joins through this on any platform the game runs on.
    bool TryToStartSecondPlayer() const { return false; }
    void ShowControllerApplet(bool singlePlayer) const {}

    // The debug overlay.
    bool ShowDebug() const { return _showDebug; }
    // The overlay's text lines, top to bottom.
    std::vector<std::string> DebugLines() const;

    void Fields(engine::FieldVisitor& v) override {
        Behaviour::Fields(v);
        v.Field("_showDebug", _showDebug);
    }
    void Awake() override { TakePlayers(); }
    void Update() override { Tick(); }
    void OnDestroy() override { StopListening(); }

private:
    // Frame work, in the .cpp (reached only through the virtuals above).
    void TakePlayers();
    void Tick();
    void StopListening();
    void OnControllerConnected(const engine::input::ControllerStatus& status);
    void OnControllerDisconnected(const engine::input::ControllerStatus& status);
    void ToggleDebug();
    void DrawDebugOverlay() const;

    // The input library owns the players and outlives every scene, so plain pointers are safe.
    engine::input::Player* _mainPlayer = nullptr;
    engine::input::Player* _secondPlayer = nullptr;
    engine::input::InputSystem* _listenedTo = nullptr;
    std::optional<std::string> _currentMapName;
    bool _showDebug = false;
};

inline void InputPlayersManager::SetControllersMap(std::string_view mapName) {
    for (engine::input::Player* player : engine::input::Input::GetPlayers()) {
        player->SetAllMapsEnabled(false);
        player->SetMapsEnabled(true, mapName);
    }
    _currentMapName = std::string(mapName);
    engine::Log::Info("Set Controllers Map: " + std::string(mapName));
}

}  // namespace Game
