/*
 * Runs a coin from pick-up or time-out to its destruction. Collect latches _collected, adds the
 * score at once and starts a rise whose completion calls OnRisen, which makes the effects and
 * destroys the object. Update has two separate paths chosen by that latch: the white flash for a
 * taken coin, the disappear countdown for one still waiting.
 */
#include "level_objects/collectables/CollectableCoin.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "level_objects/collectables/PickupEffects.h"

namespace Game::Gameplay::Collectables {

namespace {
constexpr float kRise = 2;
constexpr float kRiseTime = 0.5f;
constexpr float kFlashSpeed = 2.5f;
constexpr float kGoneAfterSound = 3;
constexpr float kBlinkStart = 0.6f;
constexpr float kBlinkWaves = 7;
constexpr float kPi = 3.14159265358979f;
}  // namespace

WOODHEW_TYPE(CollectableCoin, "Game.Gameplay.Collectables.CollectableCoin") {}

const int CollectableCoin::ShaderPropertyT = engine::render::Material::PropertyToID("_T");

void CollectableCoin::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_amount", _amount);
    v.Field("_collectedAudioSource", _collectedAudioSource);
    v.Field("_collectedPrefabs", _collectedPrefabs);
    v.Field("_spriteRenderer", _spriteRenderer);
    v.Field("_disappearAfter", _disappearAfter);
    v.Field("_flashToWhite", _flashToWhite);
}

void CollectableCoin::Collect(engine::Transform*) {
    if (_collected) return;
    // The body is made kinematic and stopped so that physics does not pull against the tween that
    // moves the coin.
    if (auto* body = GetComponent<engine::Rigidbody2D>()) {
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetVelocity({0, 0});
    }
    _collectedWhiteT = 0;
    _collected = true;
    if (auto* sound = _collectedAudioSource.get()) sound->Play();
    CoreSystems::ScoreSystem::Instance()->AddScore(_amount);
    engine::tween::Move(transform(), transform().position() + engine::Vec3{0, kRise, 0}, kRiseTime)
        .OnComplete([this] { OnRisen(); });
}

void CollectableCoin::OnRisen() {
    // The effects appear where the rise ended, 2 units above the point of collection, not where
    // the coin was touched.
    PickupEffects::Spawn(_collectedPrefabs, transform().position());
    if (!_collectedAudioSource) {
        engine::Destroy(&gameObject());
        return;
    }
    // The sound plays on after the coin is gone from sight.
    PickupEffects::HideRenderers(gameObject(), true);
    engine::Destroy(&gameObject(), kGoneAfterSound);
}

void CollectableCoin::Update() {
    const float dt = engine::Time::DeltaTime();
    auto* renderer = _spriteRenderer.get();
    if (_collected) {
        // At 2.5 per second the flash is fully white after 0.4 s, just before the 0.5 s rise ends;
        // the clamp holds it there.
        _collectedWhiteT = std::clamp(_collectedWhiteT + dt * kFlashSpeed, 0.0f, 1.0f);
        if (renderer) renderer->material().SetFloat(ShaderPropertyT, _collectedWhiteT);
        // Leaving here freezes the disappear timer, so a coin taken at the last moment is not
        // destroyed in the middle of its rise.
        return;
    }
    // Zero or a negative time, such as the default -1, means the coin waits for ever.
    if (_disappearAfter <= 0) return;
    if (_disappearTimer >= kBlinkStart * _disappearAfter) {
        // Maps the last 40% of the time to 0 to 1. With _disappearAfter 10 the blink starts at 6
        // s, and at 8 s it is (8 - 6) / 4 = 0.5.
        const float blink = (_disappearTimer - kBlinkStart * _disappearAfter) / ((1 - kBlinkStart) * _disappearAfter);
        // Seven half-waves of the cosine, an odd number, bring the value to 0 as the time runs
        // out.
        const float value = std::cos(blink * kBlinkWaves * kPi) + 1;
        if (renderer) {
            if (_flashToWhite) {
                renderer->material().SetFloat(ShaderPropertyT, value);
            } else {
                engine::Color color = renderer->color();
                color.a = value;
                renderer->SetColor(color);
            }
        }
    }
    _disappearTimer += dt;
    if (_disappearTimer >= _disappearAfter) engine::Destroy(&gameObject());
}

}  // namespace Game::Gameplay::Collectables
