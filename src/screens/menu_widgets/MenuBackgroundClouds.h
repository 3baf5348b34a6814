#pragma once
// Clouds drifting left across the main menu's sky, each at its own speed; a cloud that leaves at
// the left comes round again from the right with a new speed. Positions are the clouds' anchored
// x in canvas units.

#include <vector>

#include "engine/core/Ref.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine::ui {
class RectTransform;
}

namespace Game::UI::ViewControllers {

class MenuBackgroundClouds : public ViewControllerBase {
public:
    const std::vector<float>& Speeds() const { return _cloudsSpeedInfo; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    float DrawSpeed() const;

    std::vector<engine::Ref<engine::ui::RectTransform>> _cloudsPool;
    float _minVelocityX = 10;
    float _maxVelocityY = 100;  // the upper bound of the speed, whatever its name says
    float _resetPositionMinX = 1000;
    float _resetPositionMaxX = 1200;
    float _resetBarrierX = -1000;
    std::vector<float> _cloudsSpeedInfo;
};

}  // namespace Game::UI::ViewControllers
