#pragma once
// The game's one set of on-screen controls (touch buttons and a touch joystick), kept across scene
// loads; the game states ask it for the set they need. It also holds the UI event system that
// screens use for their selection.

#include "engine/core/Ref.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace engine::ui {
class EventSystem;
class OnScreenJoystick;
}

namespace Game::Input {

class TouchControlsController : public QTools::Modules::CommonPatterns::SingletonComponent<TouchControlsController> {
public:
    enum class ButtonsMap { None = 0, Menu = 1, Gameplay = 2, ArcadeMachine = 3 };

    // None hides the root and nothing else; any other set shows the root, the menu buttons only
    // for Menu, the gameplay buttons and the joystick only for Gameplay.
    void ShowButtons(ButtonsMap map);
    // The controls when they exist, never made: they come with "Main", and an empty set made
    // elsewhere (the intro, a test scene) would be kept across loads in place of the real one.
    static TouchControlsController* Existing();

    engine::ui::EventSystem* EventSystem() const { return _eventSystem.get(); }
    void SetEventSystem(engine::ui::EventSystem* eventSystem);
    engine::ui::OnScreenJoystick* Joystick() const { return _joystick.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::GameObject> _buttonsMenu;
    engine::Ref<engine::GameObject> _buttonsGameplay;
    engine::Ref<engine::ui::OnScreenJoystick> _joystick;
    engine::Ref<engine::ui::EventSystem> _eventSystem;
};

}  // namespace Game::Input
