/*
 * Asks the current event system about the mouse first, then about new touches, and stops at the
 * first hit.
 */
#include "foundation/utils/UIUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace QTools::Modules::Utils {

bool UIUtils::IsPointerOverUI() {
    const engine::ui::EventSystem* events = engine::ui::EventSystem::current();
    // Without an event system the pointer counts as free.
    if (!events) return false;
    if (events->IsPointerOverGameObject()) return true;
    // Touches held or moved since earlier frames are skipped, even when they are over the UI now.
    for (const engine::input::Touch& touch : engine::input::Input::touches())
        if (touch.phase == engine::input::TouchPhase::Began && events->IsPointerOverGameObject(touch.fingerId))
            return true;
    return false;
}

}  // namespace QTools::Modules::Utils
