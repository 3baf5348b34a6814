#pragma once
// Something a hero can use with the action button: levers, chests, cages, checkpoints, cabinets.

namespace engine {
class Transform;
}

namespace Game::Gameplay::Interactables {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    // Whether the object may be used now.
    virtual bool AllowInteraction() const = 0;
    // True when the object took the interaction; who is the hero's transform.
    virtual bool Interact(engine::Transform* who) = 0;
};

}  // namespace Game::Gameplay::Interactables
