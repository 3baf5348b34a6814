#pragma once
// The first input player's stick steps a slider by one, within its range, every Cooldown seconds
// of real time while held past 0.5 (so it works while the game is paused).

#include <limits>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::input {
class Player;
}
namespace engine::ui {
class Slider;
}

class JoystickSlider : public engine::Behaviour {
public:
    enum class WorkingDirection { Vertical = 0, Horizontal = 1 };

    double SliderDownLastTime = -std::numeric_limits<double>::infinity();
    double SliderUpLastTime = -std::numeric_limits<double>::infinity();
    WorkingDirection Direction = WorkingDirection::Vertical;
    double Cooldown = 0.2;
    bool ForceMenuMap = false;
    engine::Ref<engine::ui::Slider> Slider;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    engine::input::Player* _player = nullptr;  // owned by the input library
};
