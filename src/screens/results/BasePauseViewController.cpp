/*
 * Passes the press of each pause button on to the action stored for it, and reads or writes the
 * join/drop label if there is one. Enabling the popup has to come before the owner assigns the
 * actions, because OnEnableLogic would wipe some of those set earlier. Resume alone is gated, by
 * the controllers watchdog; the other three run at once.
 */
#include "screens/results/BasePauseViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "screens/navigation/ControllersWatchdog.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(PauseViewControllerDesktop, "Game.UI.ViewControllers.PauseViewControllerDesktop") {
    DescribePauseButtons(type);
}

namespace {
// Calling an empty std::function throws, so this test turns a button with no action into a press
// without effect.
void Run(const BasePauseViewController::Action& action) {
    if (action) action();
}
}  // namespace

void BasePauseViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_toggleSecondPlayerText", _toggleSecondPlayerText);
    v.Field("ControllersWatchdog", ControllersWatchdog);
}

void BasePauseViewController::OnEnableLogic() {
    _resumeRequestCallback = nullptr;
    _quitRequestCallback = nullptr;
}

std::string BasePauseViewController::ToggleSecondPlayerButtonText() const {
    const auto* label = _toggleSecondPlayerText.get();
    return label ? label->text() : std::string();
}

void BasePauseViewController::SetToggleSecondPlayerButtonText(const std::string& text) {
    if (auto* label = _toggleSecondPlayerText.get()) label->SetText(text);
}

void BasePauseViewController::HandleResumeButton() {
    // A failed controller check drops the press but keeps the stored action, so the player can
    // press again later. Without a watchdog nothing holds resume back.
    auto* watchdog = ControllersWatchdog.get();
    if (watchdog && !watchdog->CheckPlayerControllerStatus()) return;
    // The action may hide this popup; run a copy.
    Action action = _resumeRequestCallback;
    Run(action);
}

void BasePauseViewController::HandleRestartButton() {
    Action action = _restartRequestCallback;
    Run(action);
}

void BasePauseViewController::HandleQuitButton() {
    Action action = _quitRequestCallback;
    Run(action);
}

void BasePauseViewController::HandleToggleSecondPlayerButton() {
    Action action = _toggleSecondPlayerCallback;
    Run(action);
}

}  // namespace Game::UI::ViewControllers
