/*
 * Passes other objects' routines to this component's own StartRoutine and gives the caller the
 * resulting handle.
 */
#include "foundation/utils/game/CoroutineStarter.h"

#include "engine/core/Fields.h"

namespace Utils {

WOODHEW_TYPE(CoroutineStarter, "Utils.CoroutineStarter") {}

engine::RoutineHandle CoroutineStarter::StartCoroutineEx(engine::Routine routine) { return StartRoutine(std::move(routine)); }

}  // namespace Utils
