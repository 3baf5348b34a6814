#pragma once
// Collects pick-ups on contact: whatever touches the hero tagged "Collectable", by trigger or by
// collision, gets Collect with the collector's transform.

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewCollector : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void Touch(engine::GameObject& other);
};

}  // namespace Game::Gameplay::Characters::Woodhew
