#pragma once
// A mask by rect alone, with no graphic of its own (scroll views' viewports).

#include "engine/ui/Mask.h"

namespace engine::ui {

class RectMask2D : public Mask {};

}  // namespace engine::ui
