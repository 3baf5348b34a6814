/*
 * Registers the component and, as soon as it starts, replaces its own scene with "Intro" through a
 * single-mode load.
 */
#include "flow/startup/InputLoaderSceneController.h"

#include "engine/core/SceneManager.h"
#include "engine/core/TypeRegistry.h"

namespace Game {

WOODHEW_TYPE(InputLoaderSceneController, "Game.InputLoaderSceneController") {}

void InputLoaderSceneController::Start() { engine::SceneManager::Get().LoadScene("Intro", engine::LoadSceneMode::Single); }

}  // namespace Game
