#pragma once
// Sits on the real camera and shows the live virtual camera: the enabled one of highest priority
// (ties go to the most recently enabled). A change of live camera blends from the old view to the
// new over the blend's time (or cuts), with per-pair blends overriding the default.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/vcam/VirtualCamera.h"

namespace engine {
class Engine;
}

namespace engine::vcam {

enum class BlendStyle { Cut = 0, EaseInOut = 1, Linear = 2 };

struct CameraBlend {
    BlendStyle style = BlendStyle::EaseInOut;
    float time = 2;
    void Fields(FieldVisitor& v);
};

struct CustomBlend {
    std::string from;  // a virtual camera's object name, or "*" for any
    std::string to;
    CameraBlend blend;
    void Fields(FieldVisitor& v);
};

class CameraBrain : public Behaviour {
public:
    CameraBlend defaultBlend;
    std::vector<CustomBlend> customBlends;
    bool ignoreTimeScale = false;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    VirtualCamera* ActiveVirtualCamera() const { return live_.get(); }
    bool IsBlending() const { return blendDuration_ > 0; }
    // Picks the live camera, blends and moves this object (called by the camera system).
    void UpdateBrain(float deltaTime);

private:
    CameraBlend BlendFor(const VirtualCamera* from, const VirtualCamera& to) const;
    void Apply(const CameraState& s);

    Ref<VirtualCamera> live_;
    CameraState blendFrom_;
    float blendElapsed_ = 0;
    float blendDuration_ = 0;
    BlendStyle blendStyle_ = BlendStyle::Cut;
    CameraState shown_;
    bool hasShown_ = false;
};

// Adds the system that updates groups, virtual cameras and brains after LateUpdate.
void Install(Engine& engine);

}  // namespace engine::vcam
