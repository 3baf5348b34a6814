#pragma once
// Whatever can be hit: callers find it as a component of the object they touched.

#include "hero/characters/DamageSources.h"

namespace engine {
class Transform;
}

namespace Game::Gameplay::Characters {

class IKillable {
public:
    virtual ~IKillable() = default;

    virtual bool Alive() const = 0;
    // Answers whether the hit was taken; each implementer states its rule. aggressor may be null.
    virtual bool TakeDamage(int amount, DamageSources source, engine::Transform* aggressor) = 0;
    virtual void Heal(int amount) = 0;
};

}  // namespace Game::Gameplay::Characters
