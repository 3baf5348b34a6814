#pragma once
// Picks the camera the player sees by priority: SetActive gives one camera the active priority
// and every other the inactive one; a temporary camera rises above them all for a while (game
// time, so a pause holds it) and then drops back. A scene component of "Main", bound as one
// instance.

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "flow/cameras/VirtualCameraBase.h"

namespace Game::Cameras {

class VirtualCamerasManager : public engine::Behaviour {
public:
    // The first listed camera of exactly type T; none when there is none.
    template <class T>
    T* GetVirtualCamera() const {
        return static_cast<T*>(Find(typeid(T)));
    }
    // Every camera to the inactive priority, then the T camera (when there is one) to the active one.
    template <class T>
    T* SetActive() {
        return static_cast<T*>(Activate(typeid(T)));
    }
    // Raises the T camera to ten times the active priority for duration seconds of game time,
    // then puts it to the inactive priority and calls completed. A missing type is logged.
    template <class T>
    T* SetCameraTemporaryActive(float duration, std::function<void()> completed = {}) {
        return static_cast<T*>(ActivateTemporarily(typeid(T), duration, std::move(completed)));
    }

    int ActiveCameraPriority() const { return _activeCameraPriority; }
    int InactiveCameraPriority() const { return _inActiveCameraPriority; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    VirtualCameraBase* Find(const std::type_info& type) const;
    VirtualCameraBase* Activate(const std::type_info& type);
    VirtualCameraBase* ActivateTemporarily(const std::type_info& type, float duration, std::function<void()> completed);
    engine::Routine DropAfter(VirtualCameraBase* camera, float duration, std::function<void()> completed);
    void SetPriority(VirtualCameraBase& camera, int priority) const;

    std::vector<engine::Ref<VirtualCameraBase>> _cameras;
    int _activeCameraPriority = 10;
    int _inActiveCameraPriority = -1;
};

}  // namespace Game::Cameras
