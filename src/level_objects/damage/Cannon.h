#pragma once
// A wall cannon: fires a bullet every 1 / "shoot_rate" s to the side "facing_right" gives, unless
// something of the blocking layers sits at its muzzle. A rate at or below 0 holds fire.

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioSource;
}

namespace Game::Gameplay::Common {

class PrefabProperties;

class Cannon : public engine::Behaviour {
public:
    static constexpr size_t kBufferSize = 32;
    static constexpr float kBulletSpeed = 5;

    void Shoot();
    bool CanShoot() const;
    float ShootRate() const { return _shootRate; }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void ReadKeys();

    engine::Ref<PrefabProperties> _prefabProperties;
    engine::Ref<engine::GameObject> _bulletPrefab;
    engine::Ref<engine::Transform> _bulletsSpawnPoint;
    engine::Ref<engine::audio::AudioSource> _audioSourceShoot;
    engine::LayerMask _blockShootLayers = engine::LayerMask::Everything();
    float _checkRadius = 0.1f;
    float _nextShootTimer = 0;
    float _shootRate = 1;
    bool _facingRight = true;
    bool _warnedNoRate = false;
};

}  // namespace Game::Gameplay::Common
