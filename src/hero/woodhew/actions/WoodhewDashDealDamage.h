#pragma once
// The damage of both dashes: every damageable thing the dash's circle meets is struck once per
// dash, whether or not it takes the hit.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Game::Gameplay::Characters {
class IKillable;
}

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewDashDealDamage : public engine::Behaviour {
public:
    static constexpr size_t kBufferCapacity = 64;

    // Starts a new dash: forgets the targets struck in the last one.
    void DashBegin();
    // True when something was struck now.
    bool DealDamage(engine::Transform* attackPoint, float radius);
    bool DealDamageDashHorizontal();
    bool DealDamageDashDown();
    // Targets struck in the current dash.
    int HitCount() const { return static_cast<int>(_killablesBuffer.size()); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    bool AlreadyStruck(const IKillable* killable) const;

    engine::Ref<engine::Transform> _dashDownAttackPoint;
    float _dashDownAttackPointRadius = 2;
    engine::Ref<engine::Transform> _dashHorizontalAttackPoint;
    float _dashHorizontalAttackPointRadius = 0;
    int _damage = 6;
    std::vector<engine::Ref<IKillable>> _killablesBuffer;
};

}  // namespace Game::Gameplay::Characters::Woodhew
