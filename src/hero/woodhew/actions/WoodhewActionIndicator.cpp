/*
 * Decides on each update whether the tip's sprite renderer is enabled. Start gives the tip the
 * clip for the platform; Update then checks that the hero stands on something and, only if so,
 * asks whether an action is possible, handing the result to ShowTip. The carrying and chop
 * components answer for their own actions, while interactable objects are probed here.
 */
#include "hero/woodhew/actions/WoodhewActionIndicator.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/startup/GameEngine.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/CharacterController2d.h"
#include "hero/characters/IInteractable.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/actions/ActionProbe.h"
#include "hero/woodhew/actions/WoodhewChop.h"
#include "hero/woodhew/carrying/WoodhewCarrying.h"

namespace Game::Gameplay::Characters::Woodhew {

namespace {
engine::Physics2D::ColliderBuffer collidersBuffer;
}  // namespace

WOODHEW_TYPE(WoodhewActionIndicator, "Game.Gameplay.Characters.Woodhew.WoodhewActionIndicator") {}

void WoodhewActionIndicator::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_actionTip", _actionTip);
    v.Field("_actionTipAnimationClipXBox", _actionTipAnimationClipXBox);
    v.Field("_actionTipAnimationClipMobile", _actionTipAnimationClipMobile);
    v.Field("_interactPoint", _interactPoint);
    v.Field("_interactRadius", _interactRadius);
    v.Field("_woodhewCarrying", _woodhewCarrying);
    v.Field("_woodhewChop", _woodhewChop);
    v.Field("_woodhewCharacterController", _woodhewCharacterController);
}

void WoodhewActionIndicator::Start() {
    auto* tip = _actionTip.get();
    if (!tip) return;
    tip->Initialize(1);
    // Every platform other than Mobile gets the XBox clip.
    const bool mobile = GameEngine::Platform == GameEngine::GamePlatform::Mobile;
    if (auto* clip = (mobile ? _actionTipAnimationClipMobile : _actionTipAnimationClipXBox).get())
        tip->SetAnimation(0, clip, true);
}

// Stops at the first yes, so the circle probe below runs only when there is nothing to pick up or
// chop. A missing component counts as a no for its own action and leaves the others to be asked.
bool WoodhewActionIndicator::ActionWouldDoSomething() const {
    const auto* carrying = _woodhewCarrying.get();
    if (carrying && carrying->CanPickAnyObject()) return true;
    const auto* chop = _woodhewChop.get();
    if (chop && chop->WillHitAnyTree()) return true;
    const auto* point = _interactPoint.get();
    if (!point) return false;
    // An interactable that refuses does not end the search; a later one in the circle can still
    // make the answer true.
    for (engine::Collider2D* collider : OverlapActionCircle(point->position().xy(), _interactRadius, collidersBuffer))
        if (auto* interactable = collider->gameObject().GetComponent<Interactables::IInteractable>();
            interactable && interactable->AllowInteraction())
            return true;
    return false;
}

void WoodhewActionIndicator::ShowTip(bool shown) {
    auto* tip = _actionTip.get();
    auto* renderer = tip ? tip->SpriteRenderer() : nullptr;
    // Called on each update, so the renderer is touched only when its state has to change.
    if (renderer && renderer->enabled() != shown) renderer->SetEnabled(shown);
}

// Reads the renderer itself, so there is no separate flag that could disagree with what is
// enabled.
bool WoodhewActionIndicator::TipShown() const {
    const auto* tip = _actionTip.get();
    const auto* renderer = tip ? tip->SpriteRenderer() : nullptr;
    return renderer && renderer->enabled();
}

void WoodhewActionIndicator::Update() {
    const auto* controller = _woodhewCharacterController.get();
    const auto* motor = controller ? controller->CharacterController() : nullptr;
    // The order matters for cost: in the air no physics query is made. Without a controller or
    // motor the tip is hidden.
    ShowTip(motor && motor->State.Below && ActionWouldDoSomething());
}

}  // namespace Game::Gameplay::Characters::Woodhew
