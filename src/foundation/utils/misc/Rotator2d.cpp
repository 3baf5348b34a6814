/*
 * Turns the object a little each frame, in step with the frame time.
 */
#include "foundation/utils/misc/Rotator2d.h"

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(Rotator2d, "QTools.Modules.Misc.Rotator2d") {}

void Rotator2d::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_anglesPerSeconds", _anglesPerSeconds);
}

// Scaling by the frame time keeps the speed independent of frame rate: 50 degrees per second over
// 0.02 s is a turn of 1 degree.
void Rotator2d::Update() { transform().Rotate({0, 0, _anglesPerSeconds * engine::Time::DeltaTime()}); }

}  // namespace QTools::Modules::Misc
