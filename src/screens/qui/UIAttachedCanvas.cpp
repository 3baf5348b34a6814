/*
 * Registers the attached canvas type by name, without methods of its own.
 */
#include "screens/qui/UIAttachedCanvas.h"

#include "engine/core/TypeRegistry.h"

namespace QUI {

WOODHEW_TYPE(UIAttachedCanvas, "QUI.UIAttachedCanvas") {}

}  // namespace QUI
