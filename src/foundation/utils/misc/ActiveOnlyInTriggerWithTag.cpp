/*
 * Switches the target object on and off from trigger events. Enabling hides it, a tagged collider
 * entering shows it and a tagged one leaving hides it; all three go through SetTargetActive.
 */
#include "foundation/utils/misc/ActiveOnlyInTriggerWithTag.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(ActiveOnlyInTriggerWithTag, "QTools.Modules.Misc.ActiveOnlyInTriggerWithTag") {}

void ActiveOnlyInTriggerWithTag::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_tag", _tag);
    v.Field("_objectToManipulate", _objectToManipulate);
}

// Sets a known starting state, so the target stays hidden until the next tagged enter event.
void ActiveOnlyInTriggerWithTag::OnEnable() { SetTargetActive(false); }

void ActiveOnlyInTriggerWithTag::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(_tag)) SetTargetActive(true);
}

// The tag is tested on leaving too, so an object with another tag cannot hide the target.
void ActiveOnlyInTriggerWithTag::OnTriggerExit2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag(_tag)) SetTargetActive(false);
}

// An unset target is ignored. The method can be const because it changes the target's object and
// no field here.
void ActiveOnlyInTriggerWithTag::SetTargetActive(bool active) const {
    if (engine::Transform* target = _objectToManipulate.get()) target->gameObject().SetActive(active);
}

}  // namespace QTools::Modules::Misc
