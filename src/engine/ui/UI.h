#pragma once
// Adds the UI system to the engine loop: canvases are laid out after LateUpdate, drawn over the
// world cameras, and the event system gets the frame's pointer and navigation input after Update.

namespace engine {
class Engine;
}

namespace engine::ui {

void Install(engine::Engine& engine);

}  // namespace engine::ui
