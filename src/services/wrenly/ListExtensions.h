#pragma once
// The library draws list elements with the game toolkit's helpers (uniform; the element type's
// default for an absent or empty list).

#include "foundation/utils/ListExtensions.h"

namespace wrenly::Utils {

using ListExtensions = QTools::Modules::Utils::ListExtensions;

}  // namespace wrenly::Utils
