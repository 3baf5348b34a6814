#pragma once
// The UI event system screens read and set their selection through: the one the on-screen
// controls keep (they survive scene loads), else the current one (scenes without the controls,
// and tests).

#include "engine/ui/EventSystem.h"
#include "hero/input/TouchControlsController.h"

namespace Navigation {

inline engine::ui::EventSystem* ScreensEventSystem() {
    if (auto* controls = Game::Input::TouchControlsController::Existing())
        if (auto* events = controls->EventSystem()) return events;
    return engine::ui::EventSystem::current();
}

}  // namespace Navigation
