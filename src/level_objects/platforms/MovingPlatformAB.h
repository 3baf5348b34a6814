#pragma once
// A raycast platform that travels between two ends given as offsets from an anchor, resting
// "wait_duration" at each; it may hold still until activated (by a designer-wired call, or by a
// player's touch).

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "hero/level_contracts/MovingPlatformBase.h"

namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Platforms {

class MovingPlatformAB : public MovingPlatformBase {
public:
    enum class StartFrom { MinOffset = 0, TransformPosition = 1 };

    engine::Vec2 GetMovement() override;
    void Activate() { _activated = true; }
    bool Activated() const { return _activated; }
    bool Waiting() const { return _waiting; }
    void PopulateProperties();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void ReadKeys(bool withActivation);
    engine::Vec3 Anchor() const;

    engine::Ref<Common::PrefabProperties> _prefabProperties;
    engine::Ref<engine::Transform> _parentTransform;
    bool _activated = false;
    bool _moveToMax = true;
    float _waitTimer = 0;
    bool _waiting = false;
    StartFrom _startFrom = StartFrom::MinOffset;
    float _offsetMinX = 0, _offsetMinY = 0, _offsetMaxX = 0, _offsetMaxY = 0;
    bool _mustBeActivated = false;
    float _waitDuration = 1;
    float _speed = 1;
    bool _activateOnPlayerEnter = false;
};

}  // namespace Game::Gameplay::Platforms
