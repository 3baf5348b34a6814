#pragma once
#include "engine/core/Engine.h"

namespace app {
// Adds the systems of every engine library to the loop, in the order they must run.
void RegisterSystems(engine::Engine& engine, const engine::EngineOptions& options);
}
