/*
 * Ties the class to its registered type name and nothing more.
 */
#include "foundation/utils/misc/ScreenshotTool.h"

#include "engine/core/Fields.h"

namespace QTools::Modules::Misc {

WOODHEW_TYPE(ScreenshotTool, "QTools.Modules.Misc.ScreenshotTool") {}

}  // namespace QTools::Modules::Misc
