/*
 * Fires bullets at a steady rate in the direction the cannon faces. ReadKeys takes direction and
 * rate from the prefab's properties, Update turns the object and counts down to the next shot, and
 * Shoot makes the bullet if CanShoot finds the muzzle clear. The facing travels through the
 * transform's x scale: Update writes it and Shoot reads it back.
 */
#include "level_objects/damage/Cannon.h"

#include <array>

#include "editor/MapEditorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "level_objects/damage/Bullet.h"

namespace Game::Gameplay::Common {

namespace {
std::array<engine::Collider2D*, Cannon::kBufferSize> collidersBuffer;
}

WOODHEW_TYPE(Cannon, "Game.Gameplay.Common.Cannon") {}

void Cannon::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_bulletPrefab", _bulletPrefab);
    v.Field("_bulletsSpawnPoint", _bulletsSpawnPoint);
    v.Field("_audioSourceShoot", _audioSourceShoot);
    v.Field("_blockShootLayers", _blockShootLayers);
    v.Field("_checkRadius", _checkRadius);
}

void Cannon::ReadKeys() {
    const PropertyReader keys(_prefabProperties.get(), gameObject());
    _facingRight = keys.Boolean("facing_right", true);
    // Shots per second; without the key it is one.
    _shootRate = keys.Float("shoot_rate", 1);
    // A rate at or below zero would never fire or fire every frame: the cannon holds fire.
    if (!(_shootRate > 0) && !_warnedNoRate) {
        const engine::Vec3 at = transform().position();
        engine::Log::Warning(engine::Format("'{0}' at ({1}, {2}): \"shoot_rate\" {3} is not above 0; the cannon holds fire",
                                            gameObject().name(), at.x, at.y, _shootRate));
        _warnedNoRate = true;
    }
}

void Cannon::Start() {
    ReadKeys();
    // The first shot waits a full interval: a rate of 2 gives 0.5 s. The test keeps a zero rate
    // out of the division.
    _nextShootTimer = _shootRate > 0 ? 1 / _shootRate : 0;
}

void Cannon::Update() {
    // The editor changes the keys live; in play they are read once.
    if (MapEditor::MapEditorController::IsActive) ReadKeys();
    transform().SetLocalScale({_facingRight ? 1.0f : -1.0f, 1, 1});
    // Written as a negated comparison so that a NaN rate holds fire too. The same test guards the
    // division below.
    if (!(_shootRate > 0)) return;
    _nextShootTimer -= engine::Time::DeltaTime();
    if (_nextShootTimer > 0) return;
    Shoot();
    // Restarts whether or not a bullet left the muzzle, so a blocked shot is dropped and the next
    // try comes one full interval later.
    _nextShootTimer = 1 / _shootRate;
}

bool Cannon::CanShoot() const {
    const auto* point = _bulletsSpawnPoint.get();
    if (!point) return false;
    // One collider on the blocking layers within the check radius is enough to hold the shot.
    return engine::Physics2D::OverlapCircle(point->position().xy(), _checkRadius, collidersBuffer,
                                            {_blockShootLayers}) == 0;
}

void Cannon::Shoot() {
    const auto* prefab = _bulletPrefab.get();
    // CanShoot also rejects a missing spawn point, which is why the point can be used below
    // without another check.
    if (!prefab || !CanShoot()) return;
    engine::GameObject& bullet =
        engine::Instantiate(*prefab, _bulletsSpawnPoint->position(), engine::Quaternion::Identity());
    const float direction = transform().localScale().x >= 0 ? 1.0f : -1.0f;
    if (auto* shot = bullet.GetComponent<Bullet>(); shot && shot->Rigidbody())
        shot->Rigidbody()->SetVelocity({kBulletSpeed * direction, 0});
    // Mirrors the bullet to match its flight: facing left gives x scale -1 and a negative x speed.
    bullet.transform().SetLocalScale({direction, 1, 1});
    if (auto* sound = _audioSourceShoot.get()) sound->Play();
}

}  // namespace Game::Gameplay::Common
