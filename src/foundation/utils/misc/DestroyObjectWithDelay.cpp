/*
 * Leaves the waiting to the engine's delayed Destroy and keeps no timer of its own.
 */
#include "foundation/utils/misc/DestroyObjectWithDelay.h"

#include "engine/core/Fields.h"
#include "engine/core/Objects.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(DestroyObjectWithDelay, "QTools.Modules.Misc.DestroyObjectWithDelay") {}

void DestroyObjectWithDelay::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_delay", _delay);
}

// The delay is read at this moment, so `_delay` must be set before the component is enabled.
void DestroyObjectWithDelay::OnEnable() { engine::Destroy(&gameObject(), _delay); }

}  // namespace QTools::Modules::Misc
