#pragma once
// Thorns and the like: a hero touching it takes one hit, once per entry.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Obstacles {

class StaticObstacle : public engine::Behaviour {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Game::Gameplay::Obstacles
