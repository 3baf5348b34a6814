/*
 * Turns a followed target into a camera state once per frame: find the target point, damp towards
 * it, add the follow offset, then the framing offset and noise. The brain reads that state and
 * consumes the warp flag to decide on a cut.
 */
#include "engine/vcam/VirtualCamera.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/vcam/CameraExtensions.h"
#include "engine/vcam/CameraRegistry.h"
#include "engine/vcam/CameraTargetGroup.h"

namespace engine::vcam {
namespace {
uint64_t nextActivation = 1;

float Damp(float current, float target, float dampTime, float dt) {
    if (dampTime <= 0 || dt <= 0) return target;
    // Closes 99% of the distance in dampTime seconds, whatever the frame rate.
    float k = 1.0f - std::exp(-4.6f * dt / dampTime);
    // Splitting a step changes nothing: with dampTime 1, two steps of 0.5 s each leave 10%,
    // together the 1% that one full step leaves.
    return current + (target - current) * k;
}
}  // namespace

WOODHEW_TYPE(VirtualCamera, "Engine.Cameras.VirtualCamera") {}

void VirtualCamera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("priority", priority);
    v.Field("orthographicSize", orthographicSize);
    v.Field("follow", follow);
    v.Field("lookAt", lookAt);
    v.Field("followOffset", followOffset);
    v.Field("damping", damping);
}

void VirtualCamera::OnEnable() {
    // A fresh number on every enable makes the latest camera win priority ties.
    activationOrder_ = nextActivation++;
    hasFollowPoint_ = false;
    EnabledList<VirtualCamera>::Add(this);
}

void VirtualCamera::OnDisable() { EnabledList<VirtualCamera>::Remove(this); }

void VirtualCamera::Warp(Vec3 position) {
    transform().SetPosition(position);
    followPoint_ = position;
    // Makes the update below snap; with a follow target the camera lands on target plus offset,
    // not on the given position.
    hasFollowPoint_ = false;
    warped_ = true;
    UpdateState(0);
}

bool VirtualCamera::ConsumeWarp() {
    bool w = warped_;
    warped_ = false;
    return w;
}

void VirtualCamera::UpdateState(float dt) {
    Vec3 base = transform().position();
    if (Transform* f = follow.get()) {
        Vec3 target = f->position();
        if (auto* group = f->gameObject().GetComponent<CameraTargetGroup>()) {
            Vec3 c;
            // An empty group falls back to its object's position.
            if (group->Centre(c)) target = c;
        }
        if (!hasFollowPoint_) {
            followPoint_ = target;
            hasFollowPoint_ = true;
        } else {
            followPoint_.x = Damp(followPoint_.x, target.x, damping.x, dt);
            followPoint_.y = Damp(followPoint_.y, target.y, damping.y, dt);
            // Depth is copied undamped.
            followPoint_.z = target.z;
        }
        base = followPoint_ + followOffset;
        // Stored before offset and noise, which go into the state alone; otherwise they would pile
        // up each frame.
        transform().SetPosition(base);
    }
    Vec3 pos = base;
    if (auto* offset = GetComponent<CameraOffset>(); offset && offset->enabled()) pos += offset->offset;
    if (auto* noise = GetComponent<CameraNoise>(); noise && noise->enabled()) {
        Vec2 n = noise->Sample(dt);
        pos.x += n.x;
        pos.y += n.y;
    }
    state_ = {pos, orthographicSize};
}

}  // namespace engine::vcam
