#pragma once
// The first input player's pad buttons and vertical stick as events: "UICancel", "LeftButton",
// "RightButton", then the stick up or down (past 0.5), which repeats every UICooldown seconds of
// real time while held. At most one event a frame; a button frame ignores the stick.

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/ui/UIEvent.h"

namespace engine::input {
class Player;
}

class JoystickButtons : public engine::Behaviour {
public:
    engine::ui::UIEvent<> OnBack;
    engine::ui::UIEvent<> OnLeftButton;
    engine::ui::UIEvent<> OnRightButton;
    engine::ui::UIEvent<> OnUIDown;
    engine::ui::UIEvent<> OnUIUp;
    float UICooldown = 0.2f;
    bool ForceMenuMap = false;
    // Real time of the last stick step; long ago at first, so the first push steps at once.
    double UIDownLastTime = -std::numeric_limits<double>::infinity();
    double UIUpLastTime = -std::numeric_limits<double>::infinity();

    engine::input::Player* Player() const { return _player; }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    engine::input::Player* _player = nullptr;  // owned by the input library, which outlives scenes
};

namespace PadWidgets {
// Only the menu maps of the player (ForceMenuMap).
void ForceMenuMap(engine::input::Player& player);
}  // namespace PadWidgets
