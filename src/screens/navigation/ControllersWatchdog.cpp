/*
 * Answers whether two-player play may go on, and opens the popup when it may not. The popup itself
 * supplies the test for each pad; the watchdog asks the input players directly only when no popup
 * is set. Both injected pointers are optional and can stay null.
 */
#include "screens/navigation/ControllersWatchdog.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"
#include "screens/navigation/ISecondPlayerPresence.h"
#include "screens/navigation/NavigationPlayers.h"
#include "screens/navigation/NoControllersPopup.h"

WOODHEW_TYPE(ControllersWatchdog, "ControllersWatchdog") {}

void ControllersWatchdog::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("NoControllersPopup", _noControllersPopup);
}

void ControllersWatchdog::InjectDependencies(engine::di::Injector& in) {
    in.Optional(_playersController);
    in.Optional(_inputPlayersManager);
}

bool ControllersWatchdog::IsMultiplayer() const { return _playersController && _playersController->HasSecondPlayer(); }

bool ControllersWatchdog::CheckPlayerControllerStatus() {
    // A single player passes without any look at the pads.
    if (!IsMultiplayer()) return true;
    NoControllersPopup* popup = _noControllersPopup.get();
    if (!popup) {
        // Content without its popup: still stop play on a missing pad, and say why in the log.
        engine::Log::Error("ControllersWatchdog: no NoControllersPopup set");
        return Navigation::HasJoystick(Navigation::InputPlayer(_inputPlayersManager, 0)) &&
               Navigation::HasJoystick(Navigation::InputPlayer(_inputPlayersManager, 1));
    }
    if (popup->MainPlayerHasController() && popup->SecondPlayerHasController()) return true;
    // The popup deactivates itself once both pads are there, so this class only ever opens it.
    popup->gameObject().SetActive(true);
    return false;
}
