/*
 * Copies the target's rotation in the late pass, so a turn the target makes in its Update shows in
 * the same frame.
 */
#include "foundation/utils/misc/CopyRotationFromTransform.h"

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(CopyRotationFromTransform, "QTools.Modules.Misc.CopyRotationFromTransform") {}

void CopyRotationFromTransform::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_target", _target);
}

void CopyRotationFromTransform::LateUpdate() {
    // Without a target the object keeps the rotation it has.
    if (engine::Transform* target = _target.get()) transform().SetRotation(target->rotation());
}

}  // namespace QTools::Modules::Misc
