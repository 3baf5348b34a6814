#pragma once
// The main menu's camera: glides between the menu and the character choice.

#include "flow/cameras/VirtualCameraBase.h"

namespace Game::Cameras {

class VirtualCameraMenu : public VirtualCameraBase {
public:
    // Stops a running move; tweens there over duration, or places the camera at once when the
    // duration is not positive.
    void MoveTo(float x, float y, float z, float duration);
    void MoveToMenu(float duration) { MoveTo(_menuX, _positionY, -10, duration); }
    void MoveToCharacterChoose(float duration) { MoveTo(_characterChooseX, _positionY, -10, duration); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Transform* CameraTransform() const;

    float _positionY = 12;
    float _characterChooseX = 10;
    float _menuX = 0;
};

}  // namespace Game::Cameras
