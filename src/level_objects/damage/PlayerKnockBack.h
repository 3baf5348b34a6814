#pragma once
// How far a hit from this object throws the hero back, read by the hero's health.

#include "engine/core/Behaviour.h"
#include "hero/level_contracts/IPlayerKnockBack.h"

namespace Game::Gameplay::Common {

class PlayerKnockBack : public engine::Behaviour, public IPlayerKnockBack {
public:
    static constexpr float Power = 15;

    KnockBackModes KnockBackMode() const override { return _knockBackMode; }
    engine::Vec2 GetForce(const engine::Transform& player) const override;

    void Fields(engine::FieldVisitor& v) override;

private:
    KnockBackModes _knockBackMode = KnockBackModes::FixedDirection;
    engine::Vec2 _direction;
};

}  // namespace Game::Gameplay::Common
