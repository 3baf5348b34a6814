#pragma once
// A pad that throws a hero entering it by a fixed force, without hurting him.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace Game::Gameplay::Common {

class ForcedPlayerKnockBack : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Vec2 _force{0, 10};
};

}  // namespace Game::Gameplay::Common
