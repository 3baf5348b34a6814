#pragma once
// A kill zone: whatever can be hurt that enters it dies (not while the level editor is up).

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Obstacles {

class DieArea : public engine::Behaviour {
public:
    static constexpr int kDamage = 99999999;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace Game::Gameplay::Obstacles
