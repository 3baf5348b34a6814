#pragma once
// A physics platform that sinks while a player stands on it (its body's settings make it fall
// slowly) and drifts back to where it started once nobody does.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody2D;
}

namespace Game::Gameplay::Platforms {

class SlowlyFallingPlatform : public engine::Behaviour {
public:
    int32_t Enters() const { return _enters; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    engine::Ref<engine::Rigidbody2D> _rigidbody;
    engine::Vec3 _startingPosition;
    int32_t _enters = 0;
};

}  // namespace Game::Gameplay::Platforms
