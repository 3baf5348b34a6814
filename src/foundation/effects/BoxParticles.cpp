/*
 * Launches the pieces of a burst at random velocities, may play a sound, then fades the pieces and
 * destroys the object. Awake starts the single routine that takes a burst through all these steps.
 * The bursts share one static counter, kept by OnEnable and OnDisable, which the routine reads to
 * limit the sound.
 */
#include "foundation/effects/BoxParticles.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace Game::Graphics {

WOODHEW_TYPE(BoxParticles, "Game.Graphics.BoxParticles") {}

namespace {
constexpr int kMaxSoundingBursts = 3;
constexpr float kLifeBeforeFade = 1.5f;
constexpr float kFadeTime = 0.3f;
constexpr float kMaxFadeDelay = 0.3f;
}  // namespace

void BoxParticles::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_rigidbodies", _rigidbodies);
    v.Field("_minForce", _minForce);
    v.Field("_maxForce", _maxForce);
    v.Field("_audioSource", _audioSource);
}

void BoxParticles::Awake() { StartRoutine(Burst()); }

// Counted while enabled, so a burst disabled and enabled again is not counted twice.
void BoxParticles::OnEnable() { ++_boxParticlesCount; }
void BoxParticles::OnDisable() { --_boxParticlesCount; }

engine::Routine BoxParticles::Burst() {
    engine::Random& random = engine::Random::Default();
    for (const auto& body : _rigidbodies)
        if (body) body->SetVelocity(random.InsideUnitCircle() * random.Range(_minForce, _maxForce));

    // The count is read a frame after launch, so bursts enabled in the meantime are included. It
    // counts this burst too: a third still sounds, a fourth does not.
    co_await engine::NextFrame();
    if (_boxParticlesCount <= kMaxSoundingBursts && _audioSource) _audioSource->Play();

    co_await engine::WaitSeconds(kLifeBeforeFade);
    for (const auto& body : _rigidbodies) {
        if (!body) continue;
        // Each piece draws its own delay, so they do not all vanish at once.
        const float delay = random.Range(0.0f, kMaxFadeDelay);
        if (auto* renderer = body->GetComponent<engine::render::SpriteRenderer>())
            engine::render::TweenAlpha(*renderer, 0, kFadeTime).SetDelay(delay);
        else
            engine::tween::Scale(body->transform(), 0.0f, kFadeTime).SetDelay(delay);
    }

    // Covers the longest case, 0.3 s of delay plus 0.3 s of fade; a shorter wait would cut off
    // late pieces.
    co_await engine::WaitSeconds(kFadeTime + kMaxFadeDelay);
    engine::Destroy(&gameObject());
}

}  // namespace Game::Graphics
