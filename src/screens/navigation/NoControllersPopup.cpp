/*
 * Shows which of the two players lacks a pad and closes the popup when neither does. Update reads
 * both pads afresh each frame, so a pad that is unplugged or returned shows at once, and the
 * watchdog uses the same two queries.
 */
#include "screens/navigation/NoControllersPopup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "screens/navigation/NavigationPlayers.h"

WOODHEW_TYPE(NoControllersPopup, "NoControllersPopup") {}

void NoControllersPopup::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("MainPlayerController", _mainPlayerController);
    v.Field("SecondPlayerController", _secondPlayerController);
    v.Field("BlinkFrequency", _blinkFrequency);
}

void NoControllersPopup::InjectDependencies(engine::di::Injector& in) { in.Optional(_inputPlayersManager); }

void NoControllersPopup::Update() {
    // Real time keeps the icons blinking while game time stands still.
    const bool blink = BlinkOn(engine::Time::RealtimeSinceStartup());
    const bool main = MainPlayerHasController();
    const bool second = SecondPlayerHasController();
    if (auto* image = _mainPlayerController.get()) image->SetEnabled(main || blink);
    if (auto* image = _secondPlayerController.get()) image->SetEnabled(second || blink);
    if (main && second) gameObject().SetActive(false);
}

bool NoControllersPopup::BlinkOn(double realTime) const {
    const double cycles = realTime * _blinkFrequency;
    // The icon is off in the first half of each cycle and on in the second. At frequency 2, time
    // 1.3 gives 2.6 cycles, phase 0.6, on; time 1.1 gives phase 0.2, off.
    const double phase = cycles - std::floor(cycles);
    return std::clamp(phase, 0.0, 1.0) >= 0.5;
}

bool NoControllersPopup::MainPlayerHasController() const {
    return Navigation::HasJoystick(Navigation::InputPlayer(_inputPlayersManager, 0));
}

bool NoControllersPopup::SecondPlayerHasController() const {
    return Navigation::HasJoystick(Navigation::InputPlayer(_inputPlayersManager, 1));
}
