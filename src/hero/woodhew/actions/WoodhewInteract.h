#pragma once
// Levers, chests, cages, checkpoints and cabinets around the hero, used with the action button.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Gameplay::Interactables {
class IInteractable;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewInteract : public engine::Behaviour {
public:
    // Something in reach allows interaction.
    bool CanInteract() const;
    // The first such object, in overlap order, is used; false when there is none.
    bool Interact();

    void Fields(engine::FieldVisitor& v) override;

private:
    Interactables::IInteractable* FindInteractable() const;

    engine::Ref<engine::Transform> _interactPoint;
    float _interactRadius = 2;
};

}  // namespace Game::Gameplay::Characters::Woodhew
