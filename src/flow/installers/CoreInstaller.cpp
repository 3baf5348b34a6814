/*
 * Registers the long-lived services that other objects ask the container for. Five come from
 * references listed in Fields and are bound as existing instances; the levels catalogue has no
 * such reference and is built by a factory instead.
 */
#include "flow/installers/CoreInstaller.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/scene_loading/SceneLoader.h"
#include "flow/startup/GameEngine.h"
#include "flow/startup/GameEngineConstants.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/save_system/SaveSystem.h"

namespace Game::Installers {

WOODHEW_TYPE(CoreInstaller, "Game.Installers.CoreInstaller") {}

// The base class goes first so that its own fields are visited too. The quoted names are what the
// visitor is given, so renaming a member does not require changing them.
void CoreInstaller::Fields(engine::FieldVisitor& v) {
    MonoInstaller::Fields(v);
    v.Field("_gameEngine", _gameEngine);
    v.Field("_saveSystem", _saveSystem);
    v.Field("_sceneLoader", _sceneLoader);
    v.Field("_inputPlayersManager", _inputPlayersManager);
    v.Field("_gameStatesManager", _gameStatesManager);
}

void CoreInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<GameEngine>().FromInstance(_gameEngine.get());
    container.Bind<Core::Persistent::SaveSystem>().FromInstance(_saveSystem.get());
    container.Bind<SceneLoader>().FromInstance(_sceneLoader.get());
    container.Bind<InputPlayersManager>().FromInstance(_inputPlayersManager.get());
    // A rescue bubble (hero) drops the second player through this.
    container.Bind<Gameplay::Characters::ISecondPlayerConnection>().FromInstance(_inputPlayersManager.get());
    container.Bind<QTools::Modules::GameStates::GameStatesManager>().FromInstance(_gameStatesManager.get());
    using QTools::Modules::LevelsSystem::LevelsManager;
    // The factory captures nothing, so it can run after this method has returned. The shared
    // pointer it returns owns the catalogue.
    container.Bind<LevelsManager>().FromNew(
        [] { return std::make_shared<LevelsManager>(std::string(GameEngineConstants::LevelsResourcesPath)); }, true);
}

}  // namespace Game::Installers
