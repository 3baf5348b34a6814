#pragma once
// An empty component whose object lends its routines to the library's plain classes.

#include "engine/core/Behaviour.h"

namespace wrenly::Behaviours {

class WrenlyCoroutineRunner : public engine::Behaviour {};

}  // namespace wrenly::Behaviours
