/*
 * Registers the camera holder and exposes its camera reference by name, after the base class's
 * fields.
 */
#include "flow/startup/UICameraHolder.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"

namespace Game {

WOODHEW_TYPE(UICameraHolder, "Game.UICameraHolder") {}

void UICameraHolder::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_camera", _camera);
}

}  // namespace Game
