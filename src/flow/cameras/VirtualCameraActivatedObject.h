#pragma once
// The short cut-in camera that shows an object being switched on.

#include "flow/cameras/VirtualCameraBase.h"

namespace Game::Cameras {

class VirtualCameraActivatedObject : public VirtualCameraBase {
public:
    // The camera follows target.
    void SetFocus(engine::Transform* target);
};

}  // namespace Game::Cameras
