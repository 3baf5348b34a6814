#pragma once
#include "engine/core/Engine.h"

namespace app {
// Draws the colliders through the render layer's debug shapes whenever debug shapes are on.
void InstallPhysicsDebugView(engine::Engine& engine);
}
