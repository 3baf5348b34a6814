/*
 * Serves bounce heights straight from the object's properties and plays the bounce's animation and
 * sound when Animate is called; it keeps no state between bounces, so a changed property counts
 * from the next call.
 */
#include "level_objects/platforms/Trampoline.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"

namespace Game::Gameplay {

WOODHEW_TYPE(Trampoline, "Game.Gameplay.Trampoline") {}

using KeyValue = Common::PrefabPropertiesKeyValue;

void Trampoline::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_animator", _animator);
    v.Field("_animationClip", _animationClip);
    v.Field("_audioSource", _audioSource);
}

// The value handed over for a missing key is 0, not the 10 that PopulateProperties seeds.
float Trampoline::Height() const { return Common::PropertyReader(_prefabProperties.get(), gameObject()).Float("height", 0); }

float Trampoline::BonusHeight() const {
    return Common::PropertyReader(_prefabProperties.get(), gameObject()).Float("bonus_height", 0);
}

// Animator and sound are checked apart, so a trampoline with only one of them still plays that
// one.
void Trampoline::Animate() {
    if (auto* animator = _animator.get()) animator->SetAnimation(0, _animationClip.get(), true);
    if (auto* sound = _audioSource.get()) sound->Play();
}

void Trampoline::PopulateProperties() {
    Common::PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    // Adds a key only where none exists, so heights already set on the object survive a repeat
    // call.
    properties->AddValueIfDoesntExists("height", "10", KeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("bonus_height", "5", KeyValue::ValueTypes::Float);
}

}  // namespace Game::Gameplay
