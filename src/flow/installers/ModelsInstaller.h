#pragma once
// Binds the shared data assets: the high scores and the game model (the enemy animation pool joins
// them with the enemies).

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Core {
class HighScoresData;
}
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
    engine::Ref<Core::HighScoresData> _highScoresData;
};

}  // namespace Game::Installers
