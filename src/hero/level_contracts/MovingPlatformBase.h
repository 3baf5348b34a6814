#pragma once
// The raycast platform that carries every raycast-moved body standing on it; subclasses supply
// this frame's displacement. Each frame it casts a fan of rays up from its top edge, moves the riders
// it found that the move would otherwise leave behind (rising: before the platform, so they are not
// swallowed; otherwise after it, pressed down onto it), each through its own collision-aware Move.
// A rider dropping through one-way floors is left behind; a rider hit by several rays moves once.

#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "hero/RaycastController.h"

namespace Game::Gameplay::Platforms {

class MovingPlatformBase : public RaycastController {
public:
    struct Passenger {
        engine::Ref<engine::Transform> Transform;
        engine::Vec2 MoveAmount;
        bool MoveBeforePlatform = false;
    };

    // The platform's displacement this frame, frame time applied.
    virtual engine::Vec2 GetMovement() = 0;

    engine::LayerMask PassengersMask() const { return _passengersMask; }
    const std::vector<Passenger>& Passengers() const { return _passengers; }

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

protected:
    // Rebuilds the passenger list for a platform about to move by movement.
    void GetPassengers(engine::Vec2 movement);
    // Moves the passengers marked to move before the platform, or the others.
    void MovePassengers(bool beforeMovePlatform);

    engine::LayerMask _passengersMask;
    std::vector<Passenger> _passengers;

private:
    // Casts the top fan; every hit not taken yet becomes a passenger.
    void TakeHits(float rayLength, engine::Vec2 movement, bool beforePlatform, bool rising);
    std::vector<const engine::Transform*> _taken;  // kept to reuse its storage
};

}  // namespace Game::Gameplay::Platforms
