#include "flow/level_core/Checkpoint.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::LevelCore {

WOODHEW_TYPE(Checkpoint, "Game.Gameplay.LevelCore.Checkpoint") {}

int Checkpoint::CheckPointIndex() const {
    const Common::PrefabProperties* properties = _prefabProperties.get();
    return properties ? properties->GetIntegerValue("checkpoint_index", 0) : -1;
}

void Checkpoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
}

}  // namespace Game::Gameplay::LevelCore
