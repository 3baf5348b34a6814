/*
 * Spawns the template from the destroy callback, while this object's transform can still be read
 * for the position.
 */
#include "foundation/utils/misc/InstantiateOnDestroy.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(InstantiateOnDestroy, "QTools.Modules.Misc.InstantiateOnDestroy") {}

void InstantiateOnDestroy::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefab", _prefab);
    v.Field("_offset", _offset);
}

// Without a prefab nothing is left behind. The offset is added in world axes, so this object's
// rotation does not turn it, and just the copy's position is set here.
void InstantiateOnDestroy::OnDestroy() {
    if (const engine::GameObject* prefab = _prefab.get()) {
        engine::GameObject& copy = engine::Instantiate(*prefab);
        copy.transform().SetPosition(transform().position() + _offset);
    }
}

}  // namespace QTools::Modules::Misc
