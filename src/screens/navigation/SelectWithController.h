#pragma once
// Gives keyboard and pad users a selected element on the screen part that matters most, clears the
// selection for touch and mouse users, and answers the back action ("UICancel") for that part.
// Screens keep no stack: the enabled component with the highest Priority holds the role
// (MostImportant), ties keep the holder, and a holder that went inactive loses it to the next
// component that checks, whatever that one's priority.

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Ref.h"

namespace engine::input {
class Player;
}
namespace engine::ui {
class EventSystem;
}

class SelectWithController : public engine::Behaviour {
public:
    // The component that owns the selection and the back action, or none.
    static SelectWithController* MostImportant() { return mostImportant_.get(); }
    // Nobody holds the role (the state of a fresh run; tests).
    static void ResetMostImportant() { mostImportant_.Reset(nullptr); }

    // The two steps of each frame; public so that screens can run them at once.
    void CheckPriority();
    void CheckForController();
    // Designers bind this to events.
    void SetPriority(int priority) { _priority = priority; }

    int Priority() const { return _priority; }
    // The event system's current selection, or none without an event system.
    engine::GameObject* Selected() const;
    // The input player's name, or "null" without one.
    std::string PlayerName() const;
    engine::input::Player* Player() const { return _player; }

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    engine::ui::EventSystem* EventSystem() const;
    // The claim, once per frame at most.
    void ClaimOnce();
    bool IsMostImportant() const { return MostImportant() == this; }

    static inline engine::Ref<SelectWithController> mostImportant_;

    int _priority = 0;
    bool _checkOnEnable = true;
    bool _checkOnUpdate = true;
    bool _forceIfSelectedIsNotChild = true;
    bool _deselectIfTouch = true;
    bool _selectIfJoystick = true;
    engine::Ref<engine::GameObject> _toSelect;
    engine::PersistentEvent _onSelect;
    engine::PersistentEvent _onDeselect;
    engine::PersistentEvent _onBackButton;
    bool _forceMenuMap = false;

    engine::input::Player* _player = nullptr;  // owned by the input library, which outlives scenes
    engine::Ref<engine::ui::EventSystem> _eventSystem;
    std::int64_t _claimedInFrame = -1;
};
