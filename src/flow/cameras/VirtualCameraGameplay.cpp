/*
 * Keeps up to two heroes in the slots of a target group that the virtual camera follows and looks
 * at. Awake builds the slots, so it has to run before a hero is set. Hero health events and world
 * events all feed one shake, which Update passes to the noise before it moves the framing offset.
 * LateUpdate then puts the camera's depth back.
 */
#include "flow/cameras/VirtualCameraGameplay.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/vcam/CameraExtensions.h"
#include "engine/vcam/CameraTargetGroup.h"
#include "engine/vcam/VirtualCamera.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/ExplosionWorldEvent.h"
#include "foundation/world_events/events/ShakeCameraRequest.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewHealth.h"

namespace Game::Cameras {

using Gameplay::WorldEvents::WorldSimulation;
using Gameplay::WorldEvents::Events::ExplosionWorldEvent;
using Gameplay::WorldEvents::Events::ShakeCameraRequest;
using Gameplay::Characters::Woodhew::WoodhewCharacterController;
using Gameplay::Characters::Woodhew::WoodhewHealth;

WOODHEW_TYPE(VirtualCameraGameplay, "Game.Cameras.VirtualCameraGameplay") {}

void VirtualCameraGameplay::Fields(engine::FieldVisitor& v) {
    VirtualCameraBase::Fields(v);
    v.Field("CameraTransform", _cameraTransform);
    v.Field("_cameraOffsetExtension", _cameraOffsetExtension);
    v.Field("_targetGroup", _targetGroup);
    v.Field("_amplitudeGain", _amplitudeGain);
    v.Field("_frequencyGain", _frequencyGain);
    v.Field("_defaultCameraOffset", _defaultCameraOffset);
    v.Field("_duckingCameraOffset", _duckingCameraOffset);
    v.Field("_cameraOffsetLerpSpeed", _cameraOffsetLerpSpeed);
}

// Lifetime.

void VirtualCameraGameplay::Awake() {
    if (auto* camera = VirtualCamera()) _noise.Reset(camera->GetComponent<engine::vcam::CameraNoise>());
    if (auto* noise = _noise.get()) {
        noise->amplitudeGain = 0;
        noise->frequencyGain = 0;
    }
    // The depth found here is the one LateUpdate restores.
    if (auto* t = _cameraTransform.get()) _cameraZ = t->localPosition().z;
    if (auto* group = _targetGroup.get()) {
        // Replaces whatever the group held with two empty slots. The other methods address heroes
        // by these indexes.
        group->targets.assign(2, {});
        group->targets[0].weight = 3;
        group->targets[1].weight = 1;
        for (auto& slot : group->targets) slot.radius = 0.1f;
    }
}

void VirtualCameraGameplay::OnEnable() {
    // Tied to enabling, so a disabled camera gets no explosions or shake requests; OnDisable must
    // undo both registrations.
    WorldSimulation::RegisterListener<ExplosionWorldEvent>(this);
    WorldSimulation::RegisterListener<ShakeCameraRequest>(this);
}

void VirtualCameraGameplay::OnDisable() {
    WorldSimulation::UnRegisterListener<ExplosionWorldEvent>(this);
    WorldSimulation::UnRegisterListener<ShakeCameraRequest>(this);
}

// Heroes.

void VirtualCameraGameplay::SetMainPlayer(engine::Transform* playerTransform) {
    // The camera is aimed at the group rather than at the hero, so a second hero can share the
    // view later without retargeting.
    if (auto* camera = VirtualCamera()) {
        engine::Transform* group = _targetGroup ? &_targetGroup->transform() : nullptr;
        camera->follow.Reset(group);
        camera->lookAt.Reset(group);
    }
    SetSlot(0, playerTransform);
    // Null only empties slot 0: nothing is hooked and the camera does not snap.
    if (!playerTransform) return;
    HookHealth(playerTransform);
    _woodhewCharacterController.Reset(playerTransform->gameObject().GetComponent<WoodhewCharacterController>());
    SnapTo(playerTransform->position());
}

void VirtualCameraGameplay::SetSecondPlayer(engine::Transform* playerTransform) {
    SetSlot(1, playerTransform);
    if (playerTransform) HookHealth(playerTransform);
}

void VirtualCameraGameplay::RemovePlayer(engine::Transform* playerTransform) {
    auto* group = _targetGroup.get();
    // The loop below indexes slots 0 and 1 directly, so a group with fewer is refused.
    if (!group || group->targets.size() < 2 || !playerTransform) return;
    for (int slot = 0; slot < 2; ++slot) {
        if (group->targets[slot].target.get() != playerTransform) continue;
        // Only the reference is cleared. Erasing the slot would lose its weight and move the
        // second hero to index 0.
        group->targets[slot].target.Reset();
        return;
    }
}

void VirtualCameraGameplay::ClearPlayers() {
    auto* group = _targetGroup.get();
    if (!group) return;
    for (auto& slot : group->targets) slot.target.Reset();
}

void VirtualCameraGameplay::SetSlot(int slot, engine::Transform* playerTransform) {
    auto* group = _targetGroup.get();
    if (!group || static_cast<int>(group->targets.size()) <= slot) return;
    group->targets[slot].target.Reset(playerTransform);
}

// A hit shakes briefly, a death longer and harder; either replaces a running shake.
void VirtualCameraGameplay::HookHealth(engine::Transform* playerTransform) {
    auto* health = playerTransform->gameObject().GetComponent<WoodhewHealth>();
    if (!health) return;
    health->OnHit += {this, [this](engine::Transform*) { Shake(0.2f, 1); }};
    health->OnDied += {this, [this](engine::Transform*) { Shake(0.8f, 2); }};
}

// Reads the main hero alone, since SetSecondPlayer stores no controller.
bool VirtualCameraGameplay::HeroWantsLowFraming() const {
    const WoodhewCharacterController* hero = _woodhewCharacterController.get();
    return hero && (hero->Ducking() || hero->SlowFalling());
}

// Shakes and framing.

void VirtualCameraGameplay::SetCustomCameraOffset(engine::Vec3 offset) {
    _customCameraOffset = offset;
    _customCameraOffsetEnabled = true;
    // Written straight to the extension, so the view jumps to a custom offset. Disabling it only
    // clears the flag, and MoveFraming then glides back.
    if (auto* extension = _cameraOffsetExtension.get()) extension->offset = offset;
}

void VirtualCameraGameplay::ProcessEvent(Gameplay::WorldEvents::IWorldEvent& worldEvent) {
    // An explosion also replaces a longer shake: during the 0.8 second death shake it leaves 0.1
    // seconds at power 1.
    if (dynamic_cast<ExplosionWorldEvent*>(&worldEvent)) Shake(0.1f, 1);
    else if (auto* request = dynamic_cast<ShakeCameraRequest*>(&worldEvent))
        Shake(request->Duration, request->PowerScale);
}

void VirtualCameraGameplay::Update() {
    const float dt = engine::Time::DeltaTime();
    _shake.Apply(_noise.get(), _amplitudeGain, _frequencyGain, dt);
    // With no main hero the offset stays where it was.
    if (_woodhewCharacterController) MoveFraming(dt);
}

void VirtualCameraGameplay::MoveFraming(float deltaTime) {
    auto* extension = _cameraOffsetExtension.get();
    if (!extension) return;
    const engine::Vec3 target = HeroWantsLowFraming() ? _duckingCameraOffset : CurrentCameraOffset();
    // The share of the remaining distance covered this frame. At speed 2 and 0.02 seconds it is
    // 0.04, so a glide from y 1 to -5 first moves 0.24 down. The clamp makes a frame of half a
    // second or more land on the target instead of overshooting.
    const float t = std::clamp(deltaTime * _cameraOffsetLerpSpeed, 0.0f, 1.0f);
    engine::Vec3& offset = extension->offset;
    offset.x += (target.x - offset.x) * t;
    offset.y += (target.y - offset.y) * t;
    offset.z = 0;
}

void VirtualCameraGameplay::LateUpdate() {
    if (auto* t = _cameraTransform.get()) {
        engine::Vec3 p = t->localPosition();
        // Undoes any depth change made earlier in the frame, keeping x and y, and skips the write
        // when the depth is already right.
        if (p.z != _cameraZ) {
            p.z = _cameraZ;
            t->SetLocalPosition(p);
        }
    }
}

}  // namespace Game::Cameras
