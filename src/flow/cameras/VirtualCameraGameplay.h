#pragma once
// The level camera: follows the one or two heroes through a two-slot target group (the main hero
// weighs 3, the second 1), shakes on their hits and deaths and on explosions or shake requests,
// and glides its framing down while the main hero ducks or glides.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "flow/cameras/CameraShake.h"
#include "flow/cameras/VirtualCameraBase.h"
#include "foundation/world_events/IWorldEvent.h"
#include "hero/woodhew/ICameraShake.h"

namespace engine::vcam {
class CameraOffset;
class CameraNoise;
class CameraTargetGroup;
}
namespace Game::Gameplay::Characters::Woodhew {
class WoodhewCharacterController;
class WoodhewHealth;
}

namespace Game::Cameras {

class VirtualCameraGameplay : public VirtualCameraBase,
                              public Gameplay::Characters::Woodhew::ICameraShake,
                              public Gameplay::WorldEvents::IWorldEventListener {
public:
    // Heroes: slot 0 is the main hero (the camera snaps to it), slot 1 the second.
    void SetMainPlayer(engine::Transform* playerTransform);
    void SetSecondPlayer(engine::Transform* playerTransform);
    // Empties the slot that holds the transform (slot 0 first).
    void RemovePlayer(engine::Transform* playerTransform);
    void ClearPlayers();

    // Replaces a running shake.
    void Shake(float duration, float power) override { _shake.Start(duration, power); }

    // Framing: a custom offset used instead of the default one (the ducking offset still wins).
    void SetCustomCameraOffset(engine::Vec3 offset);
    void DisableCustomCameraOffset() { _customCameraOffsetEnabled = false; }
    engine::Vec3 CurrentCameraOffset() const {
        return _customCameraOffsetEnabled ? _customCameraOffset : _defaultCameraOffset;
    }

    void ProcessEvent(Gameplay::WorldEvents::IWorldEvent& worldEvent) override;

    // Inspection.
    float ShakeTimeLeft() const { return _shake.timer; }
    float PowerScale() const { return _shake.powerScale; }
    float CameraZ() const { return _cameraZ; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void HookHealth(engine::Transform* playerTransform);
    void SetSlot(int slot, engine::Transform* playerTransform);
    void MoveFraming(float deltaTime);
    bool HeroWantsLowFraming() const;

    // Designer-set.
    engine::Ref<engine::Transform> _cameraTransform;
    engine::Ref<engine::vcam::CameraOffset> _cameraOffsetExtension;
    engine::Ref<engine::vcam::CameraTargetGroup> _targetGroup;
    float _amplitudeGain = 1;
    float _frequencyGain = 1;
    engine::Vec3 _defaultCameraOffset{0, 1, 0};
    engine::Vec3 _duckingCameraOffset{0, -5, 0};
    float _cameraOffsetLerpSpeed = 2;

    // Run time.
    float _cameraZ = 0;
    engine::Ref<engine::vcam::CameraNoise> _noise;
    CameraShake _shake;
    engine::Vec3 _customCameraOffset;
    bool _customCameraOffsetEnabled = false;
    engine::Ref<Gameplay::Characters::Woodhew::WoodhewCharacterController> _woodhewCharacterController;
};

}  // namespace Game::Cameras
