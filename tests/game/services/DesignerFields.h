#pragma once
// The services tests set designer fields through the shared test helper.

#include "engine/core/DesignerFields.h"

namespace servicestest {
using enginetest::SetFields;
}  // namespace servicestest
