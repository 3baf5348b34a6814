#pragma once
// The hero chopping his tree in the menu world: at the hit frame of his looping clip, while he is
// on screen, the wood chips burst again and the "wood_cut" effect plays at the cut.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}
namespace engine::render {
class ParticleSystem;
}
namespace SpriteAnimationsSystem {
class SpriteRendererAnimatorSingleLooped;
}

namespace Game::UI {

class WorldMenuWoodhew : public engine::Behaviour {
public:
    static constexpr const char* WoodCutEffect = "wood_cut";

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimatorSingleLooped> _spriteRendererAnimator;
    int _hitFrameIndex = 0;
    engine::Ref<engine::Transform> _woodCutEffectPosition;
    std::vector<engine::Ref<engine::render::ParticleSystem>> _particleSystems;
};

}  // namespace Game::UI
