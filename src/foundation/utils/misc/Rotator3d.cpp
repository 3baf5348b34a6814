/*
 * Spins the object about a chosen axis by adding a small turn to its local rotation each frame.
 */
#include "foundation/utils/misc/Rotator3d.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(Rotator3d, "QTools.Modules.Misc.Rotator3d") {}

void Rotator3d::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_axis", _axis);
    v.Field("_speed", _speed);
}

void Rotator3d::Update() {
    engine::Transform& t = transform();
    // The new turn is multiplied on the right, so `_axis` is taken in the object's own, already
    // turned axes.
    t.SetLocalRotation(t.localRotation() * engine::Quaternion::AngleAxis(_speed * engine::Time::DeltaTime(), _axis));
}

}  // namespace QTools::Modules::Misc
