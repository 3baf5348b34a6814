#pragma once
// A marker component kept so scenes that carry it still load; it does nothing.

#include "engine/core/Behaviour.h"

namespace QTools::Modules::Misc {

class ScreenshotTool : public engine::Behaviour {};

}  // namespace QTools::Modules::Misc
