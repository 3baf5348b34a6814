#pragma once
// The game's wrapper around one virtual camera of the camera library; the manager picks cameras
// by the exact type of their wrapper.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::vcam {
class VirtualCamera;
}

namespace Game::Cameras {

class VirtualCameraBase : public engine::Behaviour {
public:
    engine::vcam::VirtualCamera* VirtualCamera() const { return _virtualCamera.get(); }
    // Moves the camera there at once: no damping, no blend.
    void SnapTo(engine::Vec3 position);

    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::Ref<engine::vcam::VirtualCamera> _virtualCamera;
};

}  // namespace Game::Cameras
