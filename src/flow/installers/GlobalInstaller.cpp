/*
 * Needs no Fields override, because it holds no references: the container itself creates the
 * component and the object that carries it.
 */
#include "flow/installers/GlobalInstaller.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/persistent/ConfigSystem.h"

namespace Game::Installers {

WOODHEW_TYPE(GlobalInstaller, "Game.Installers.GlobalInstaller") {}

void GlobalInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Core::Persistent::ConfigSystem>().FromNewComponentOnNewGameObject(true);
}

}  // namespace Game::Installers
