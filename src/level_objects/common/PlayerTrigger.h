#pragma once
// Raises its designer-wired events with the body's transform when a body tagged "Player" enters
// or leaves its trigger.

#include "engine/core/Behaviour.h"
#include "engine/core/PersistentEvent.h"

namespace Game::Gameplay::Common {

class PlayerTrigger : public engine::Behaviour {
public:
    engine::PersistentEvent OnPlayerEnter;
    engine::PersistentEvent OnPlayerExit;

    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
};

}  // namespace Game::Gameplay::Common
