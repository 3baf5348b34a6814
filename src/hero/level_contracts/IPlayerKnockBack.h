#pragma once
// What shapes the hero's knock-back when a level object hits it. The hero's health asks the
// aggressor's object for it after an accepted hit.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Game::Gameplay::Common {

class IPlayerKnockBack {
public:
    enum class KnockBackModes { FixedDirection = 0, RelativeToPivot = 1, RelativeToPivotFourDirections = 2, Disabled = 3 };

    virtual ~IPlayerKnockBack() = default;

    virtual KnockBackModes KnockBackMode() const = 0;
    // The knock-back velocity for the player whose transform is given.
    virtual engine::Vec2 GetForce(const engine::Transform& player) const = 0;
};

}  // namespace Game::Gameplay::Common
