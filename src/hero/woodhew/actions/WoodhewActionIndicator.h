#pragma once
// The button tip over the hero's head: shown on the ground whenever the action button would do
// something (pick up, chop a tree, use something in reach), hidden otherwise.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace SpriteAnimationsSystem {
class FramesAnimationClip;
class SpriteRendererAnimator;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewCarrying;
class WoodhewCharacterController;
class WoodhewChop;

class WoodhewActionIndicator : public engine::Behaviour {
public:
    bool TipShown() const;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    bool ActionWouldDoSomething() const;
    void ShowTip(bool shown);

    engine::Ref<SpriteAnimationsSystem::SpriteRendererAnimator> _actionTip;
    engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> _actionTipAnimationClipXBox;
    engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> _actionTipAnimationClipMobile;
    engine::Ref<engine::Transform> _interactPoint;
    float _interactRadius = 1;
    // Optional: without the carrying component nothing can be picked up.
    engine::Ref<WoodhewCarrying> _woodhewCarrying;
    engine::Ref<WoodhewChop> _woodhewChop;
    engine::Ref<WoodhewCharacterController> _woodhewCharacterController;
};

}  // namespace Game::Gameplay::Characters::Woodhew
