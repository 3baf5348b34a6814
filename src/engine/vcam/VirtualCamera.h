#pragma once
// A virtual camera: a wanted view (position and orthographic size) that the camera brain shows
// when it is the enabled virtual camera of highest priority. It follows a target (a transform or a
// target group's centre) with optional damping; extensions on its object shift the framing
// (CameraOffset) or shake it (CameraNoise).

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::vcam {

struct CameraState {
    Vec3 position;
    float orthographicSize = 5;
};

class VirtualCamera : public Behaviour {
public:
    int priority = 10;
    float orthographicSize = 5;
    Ref<Transform> follow;
    Ref<Transform> lookAt;  // kept for designer data; a 2D view has nothing to turn
    Vec3 followOffset{0, 0, -10};
    Vec2 damping{0, 0};  // seconds to close most of the distance on each axis; 0 follows at once

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    int Priority() const { return priority; }
    void SetPriority(int p) { priority = p; }
    // Moves the view at once, without damping or a blend (the brain cuts to it if it is live).
    void Warp(Vec3 position);

    // Recomputes the state for this frame (called by the camera system in late update).
    void UpdateState(float deltaTime);
    const CameraState& State() const { return state_; }
    uint64_t ActivationOrder() const { return activationOrder_; }
    bool ConsumeWarp();

private:
    CameraState state_;
    Vec3 followPoint_;
    bool hasFollowPoint_ = false;
    bool warped_ = false;
    uint64_t activationOrder_ = 0;
};

}  // namespace engine::vcam
