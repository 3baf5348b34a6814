#pragma once
// World event: a hero has reached the level's finish area; the level-complete sequence starts.

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "foundation/world_events/IWorldEvent.h"

namespace Game::Gameplay::LevelCore {

class PlayerArrivedAtFinishedArea : public WorldEvents::IWorldEvent {
public:
    explicit PlayerArrivedAtFinishedArea(engine::Transform* playerTransform) : PlayerTransform(playerTransform) {}

    // The arriving hero; none once its object is gone (listeners may keep the event).
    engine::Ref<engine::Transform> PlayerTransform;
};

}  // namespace Game::Gameplay::LevelCore
