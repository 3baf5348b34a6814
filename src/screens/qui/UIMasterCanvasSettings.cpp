/*
 * Registers the settings asset under its content name, with no methods.
 */
#include "screens/qui/UIMasterCanvasSettings.h"

#include "engine/core/TypeRegistry.h"

namespace QUI {

WOODHEW_TYPE(UIMasterCanvasSettings, "QUI.UIMasterCanvasSettings") {}

}  // namespace QUI
