/*
 * Publishes four references from Fields to the container. The players controller is registered
 * under three types, its own class and two interfaces, so code that needs one ability can ask for
 * it without knowing the class.
 */
#include "flow/installers/GameInstaller.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level_runtime/SwitchesSystem.h"
#include "flow/players/PlayersController.h"
#include "level_objects/hewing_letters/HewingLettersSystem.h"
#include "screens/navigation/ControllersWatchdog.h"

namespace Game::Installers {

WOODHEW_TYPE(GameInstaller, "Game.Installers.GameInstaller") {}

void GameInstaller::Fields(engine::FieldVisitor& v) {
    MonoInstaller::Fields(v);
    v.Field("_playersController", _playersController);
    v.Field("_switchesSystem", _switchesSystem);
    v.Field("_hewingLettersSystem", _hewingLettersSystem);
    v.Field("_controllersWatchdog", _controllersWatchdog);
}

void GameInstaller::InstallBindings(engine::di::Container& container) {
    // All three bindings point to the same object. Turning it into an interface pointer needs the
    // full class definition, hence the include above.
    container.Bind<CoreSystems::PlayersController>().FromInstance(_playersController.get());
    // The controllers watchdog (screens) asks through this whether a second hero plays.
    container.Bind<Navigation::ISecondPlayerPresence>().FromInstance(_playersController.get());
    // Rescue bubbles (hero) remove themselves through this.
    container.Bind<Gameplay::Characters::IBubblesOwner>().FromInstance(_playersController.get());
    container.Bind<Gameplay::SwitchesSystem>().FromInstance(_switchesSystem.get());
    container.Bind<Gameplay::HewingLetters::HewingLettersSystem>().FromInstance(_hewingLettersSystem.get());
    // The one reference that is tested: when it is empty, no binding is registered. The leading ::
    // names the class in the global namespace.
    if (_controllersWatchdog) container.Bind<::ControllersWatchdog>().FromInstance(_controllersWatchdog.get());
}

}  // namespace Game::Installers
