/*
 * Turns a press of yes or no into one call of the stored callback with true or false. The callback
 * must be set before each question; without one a press does nothing.
 */
#include "screens/options/ResetProgressPopupMobileViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(ResetProgressPopupMobileViewController, "Game.UI.ViewControllers.ResetProgressPopupMobileViewController") {}

void ResetProgressPopupMobileViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_yesButton", _yesButton);
    v.Field("_noButton", _noButton);
}

void ResetProgressPopupMobileViewController::Awake() {
    if (auto* b = _yesButton.get()) b->onClick.AddListener(this, [this] { Answer(true); });
    if (auto* b = _noButton.get()) b->onClick.AddListener(this, [this] { Answer(false); });
}

void ResetProgressPopupMobileViewController::Answer(bool yes) {
    // Emptied before the call, so the callback can store a new one for the next question.
    auto callback = std::move(_callback);
    _callback = nullptr;
    if (callback) callback(yes);
}

}  // namespace Game::UI::ViewControllers
