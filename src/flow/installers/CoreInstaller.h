#pragma once
// Binds the core services of "Main": the engine component, the save system, the scene loader, the
// players' input devices, the game-state stack and the levels catalogue.

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Game {
class GameEngine;
class InputPlayersManager;
class SceneLoader;
}
namespace Core::Persistent {
class SaveSystem;
}
namespace QTools::Modules::GameStates {
class GameStatesManager;
}

namespace Game::Installers {

class CoreInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<GameEngine> _gameEngine;
    engine::Ref<Core::Persistent::SaveSystem> _saveSystem;
    engine::Ref<SceneLoader> _sceneLoader;
    engine::Ref<InputPlayersManager> _inputPlayersManager;
    engine::Ref<QTools::Modules::GameStates::GameStatesManager> _gameStatesManager;
};

}  // namespace Game::Installers
