/*
 * Offers two shared data objects to the container by reference, so whoever asks for one works on
 * the same instance.
 */
#include "flow/installers/ModelsInstaller.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/HighScoresData.h"

namespace Game::Installers {

WOODHEW_TYPE(ModelsInstaller, "Game.Installers.ModelsInstaller") {}

void ModelsInstaller::Fields(engine::FieldVisitor& v) {
    MonoInstaller::Fields(v);
    v.Field("_gameModel", _gameModel);
    v.Field("_highScoresData", _highScoresData);
}

// The two bindings do not depend on each other, so their order carries no meaning here.
void ModelsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Core::HighScoresData>().FromInstance(_highScoresData.get());
    container.Bind<Model::GameModel>().FromInstance(_gameModel.get());
}

}  // namespace Game::Installers
