#pragma once
// The damage of both dashes. For now a dash strikes nothing.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewDashDealDamage : public engine::Behaviour {
public:
    // Starts a new dash: forgets the targets struck in the last one.
    void DashBegin();
    // Deal the dash's damage around its attack point; true when something was struck now.
    bool DealDamageDashHorizontal();
    bool DealDamageDashDown();
    // Targets struck in the current dash.
    int HitCount() const;
};

}  // namespace Game::Gameplay::Characters::Woodhew
