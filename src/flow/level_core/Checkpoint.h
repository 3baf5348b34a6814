#pragma once
// A checkpoint placed in a level. Its index comes from its "checkpoint_index" property; heroes
// respawn at the checkpoint whose index the game model stores.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "flow/properties/PrefabProperties.h"

namespace Game::Gameplay::LevelCore {

class Checkpoint : public engine::Behaviour {
public:
    // Read from the property bag at each call: the level builder gives a placed checkpoint its
    // entries after creation, and the spawn asks before the checkpoint has started. A missing key
    // reads 0; a checkpoint without a property bag has the index -1.
    int CheckPointIndex() const;

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<Common::PrefabProperties> _prefabProperties;
};

}  // namespace Game::Gameplay::LevelCore
