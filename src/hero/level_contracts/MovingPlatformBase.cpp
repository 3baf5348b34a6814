#include "hero/level_contracts/MovingPlatformBase.h"

#include "engine/core/Fields.h"

namespace Game::Gameplay::Platforms {

void MovingPlatformBase::Fields(engine::FieldVisitor& v) {
    RaycastController::Fields(v);
    v.Field("_passengersMask", _passengersMask);
}

}  // namespace Game::Gameplay::Platforms
