#pragma once
// The raycast platform that carries every raycast-moved body standing on it; subclasses supply
// this frame's displacement. Only the contract exists yet: no platform moves its riders.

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

    void Fields(engine::FieldVisitor& v) override;

protected:
    engine::LayerMask _passengersMask;
    std::vector<Passenger> _passengers;
};

}  // namespace Game::Gameplay::Platforms
