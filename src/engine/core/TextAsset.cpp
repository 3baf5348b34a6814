/*
 * Registers TextAsset under the name "Engine.TextAsset", with an empty body.
 */
#include "engine/core/TextAsset.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

WOODHEW_TYPE(TextAsset, "Engine.TextAsset") {}

}  // namespace engine
