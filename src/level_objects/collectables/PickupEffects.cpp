/*
 * Shared last steps of the pick-ups, kept as static functions without state. Hiding comes apart
 * from destroying because the audio source must outlive the visible object.
 */
#include "level_objects/collectables/PickupEffects.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/Renderer.h"

namespace Game::Gameplay::Collectables {

void PickupEffects::HideRenderers(engine::GameObject& object, bool withDescendants) {
    const auto renderers = withDescendants ? object.GetComponentsInChildren<engine::render::Renderer>(true)
                                           : object.GetComponents<engine::render::Renderer>();
    for (auto* renderer : renderers) renderer->SetEnabled(false);
}

void PickupEffects::Spawn(const std::vector<engine::Ref<engine::GameObject>>& prefabs, engine::Vec3 position) {
    // Empty references in the list are skipped, so one unset prefab does not stop the others.
    for (const auto& prefab : prefabs)
        if (const auto* effect = prefab.get()) engine::Instantiate(*effect, position, engine::Quaternion::Identity());
}

void PickupEffects::DestroyAfterSound(engine::GameObject& object, const engine::audio::AudioSource* sound) {
    const engine::audio::AudioClip* clip = sound ? sound->clip() : nullptr;
    // The delay is the whole clip length counted from this call, so callers start the sound just
    // before it: a 1.2 s clip keeps the object for 1.2 s.
    engine::Destroy(&object, clip ? clip->length() : 0.0f);
}

}  // namespace Game::Gameplay::Collectables
