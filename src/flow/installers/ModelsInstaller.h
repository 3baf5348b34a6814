#pragma once
// Binds the shared data assets: the game model (the high scores and the enemy animation pool join
// it when built).

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Game::Model {
class GameModel;
}

namespace Game::Installers {

class ModelsInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<Model::GameModel> _gameModel;
};

}  // namespace Game::Installers
