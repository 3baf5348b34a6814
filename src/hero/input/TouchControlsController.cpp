/*
 * Keeps the on-screen controls across scene loads and switches which group of them is active.
 * Awake starts with the menu group; later changes go through ShowButtons, which sets the root
 * first and then each group beneath it.
 */
#include "hero/input/TouchControlsController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/OnScreenJoystick.h"

namespace Game::Input {

WOODHEW_ENUM(TouchControlsController::ButtonsMap, "Game.Input.TouchControlsController+ButtonsMap",
             {{"None", 0}, {"Menu", 1}, {"Gameplay", 2}, {"ArcadeMachine", 3}});

WOODHEW_TYPE(TouchControlsController, "Game.Input.TouchControlsController") {}

void TouchControlsController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_root", _root);
    v.Field("_buttonsMenu", _buttonsMenu);
    v.Field("_buttonsGameplay", _buttonsGameplay);
    v.Field("_joystick", _joystick);
    v.Field("EventSystem", _eventSystem);
}

void TouchControlsController::Awake() {
    engine::DontDestroyOnLoad(gameObject());
    ShowButtons(ButtonsMap::Menu);
}

TouchControlsController* TouchControlsController::Existing() {
    // The registered instance is preferred; the scene search is the fallback, and the result is
    // null if that finds none.
    return HasInstance() ? Instance() : engine::FindObjectOfType<TouchControlsController>();
}

void TouchControlsController::SetEventSystem(engine::ui::EventSystem* eventSystem) { _eventSystem.Reset(eventSystem); }

void TouchControlsController::ShowButtons(ButtonsMap map) {
    auto show = [](engine::GameObject* go, bool on) {
        if (go) go->SetActive(on);
    };
    if (map == ButtonsMap::None) {
        // Just the root is switched off. The groups keep their own flags, and the next call with
        // another map sets them all again.
        show(_root.get(), false);
        return;
    }
    show(_root.get(), true);
    show(_buttonsMenu.get(), map == ButtonsMap::Menu);
    show(_buttonsGameplay.get(), map == ButtonsMap::Gameplay);
    // ArcadeMachine matches no group, so the root is active with both button groups and the
    // joystick off.
    show(_joystick ? &_joystick->gameObject() : nullptr, map == ButtonsMap::Gameplay);
}

}  // namespace Game::Input
