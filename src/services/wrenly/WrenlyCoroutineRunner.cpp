/*
 * Registers the empty component with the engine's type registry by name.
 */
#include "services/wrenly/WrenlyCoroutineRunner.h"

#include "engine/core/TypeRegistry.h"

namespace wrenly::Behaviours {

WOODHEW_TYPE(WrenlyCoroutineRunner, "wrenly.Behaviours.WrenlyCoroutineRunner") {}

}  // namespace wrenly::Behaviours
