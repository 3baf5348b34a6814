#pragma once
// Adds the rendering system to the engine loop (window, cameras, screenshots).

namespace engine {
class Engine;
}

namespace engine::render {

void Install(engine::Engine& engine);

}  // namespace engine::render
