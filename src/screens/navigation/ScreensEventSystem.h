#pragma once
// The UI event system screens read and set their selection through: the one the on-screen
// controls keep (they survive scene loads), else the current one (scenes without the controls,
// and tests).

#include "engine/core/Objects.h"
#include "engine/ui/EventSystem.h"
#include "hero/input/TouchControlsController.h"

namespace Navigation {

inline engine::ui::EventSystem* ScreensEventSystem() {
    using Game::Input::TouchControlsController;
    // Found, never made: a scene without the controls must not gain an empty set of them.
    auto* controls = TouchControlsController::HasInstance() ? TouchControlsController::Instance()
                                                            : engine::FindObjectOfType<TouchControlsController>();
    if (controls)
        if (auto* events = controls->EventSystem()) return events;
    return engine::ui::EventSystem::current();
}

}  // namespace Navigation
