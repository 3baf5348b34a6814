#pragma once
// Binds the core services of "Main": the engine component, the scene loader, the game-state stack
// and the levels catalogue. The save system and the players' input devices join them when built.

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Game {
class GameEngine;
class SceneLoader;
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
    engine::Ref<SceneLoader> _sceneLoader;
    engine::Ref<QTools::Modules::GameStates::GameStatesManager> _gameStatesManager;
};

}  // namespace Game::Installers
