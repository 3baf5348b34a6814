#pragma once
// What every pick-up does once taken: hide its look, make its effects, and go once its sound has
// played. A pick-up without a sound (or whose sound has no clip) goes at once.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioSource;
}

namespace Game::Gameplay::Collectables {

struct PickupEffects {
    // The renderers of the object itself, or of it and all its descendants.
    static void HideRenderers(engine::GameObject& object, bool withDescendants);
    static void Spawn(const std::vector<engine::Ref<engine::GameObject>>& prefabs, engine::Vec3 position);
    // Destroyed after the sound's clip length; at once without a sound or a clip.
    static void DestroyAfterSound(engine::GameObject& object, const engine::audio::AudioSource* sound);
};

}  // namespace Game::Gameplay::Collectables
