#include "hero/woodhew/actions/WoodhewDashDealDamage.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewDashDealDamage, "Game.Gameplay.Characters.Woodhew.WoodhewDashDealDamage") {}

void WoodhewDashDealDamage::DashBegin() {}

bool WoodhewDashDealDamage::DealDamageDashHorizontal() { return false; }

bool WoodhewDashDealDamage::DealDamageDashDown() { return false; }

int WoodhewDashDealDamage::HitCount() const { return 0; }

}  // namespace Game::Gameplay::Characters::Woodhew
