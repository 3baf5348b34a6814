/*
 * Connects two references to the container: Fields exposes them to the visitor, then
 * InstallBindings registers the objects they point to.
 */
#include "flow/installers/GraphicsInstaller.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/effects/BackgroundController.h"
#include "screens/transitions/FadeInOutController.h"

namespace Game::Installers {

WOODHEW_TYPE(GraphicsInstaller, "Game.Installers.GraphicsInstaller") {}

void GraphicsInstaller::Fields(engine::FieldVisitor& v) {
    MonoInstaller::Fields(v);
    v.Field("_backgroundController", _backgroundController);
    v.Field("_fadeInOutController", _fadeInOutController);
}

// Neither reference is tested, so both bindings are registered even if one of the references is
// empty.
void GraphicsInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Graphics::BackgroundController>().FromInstance(_backgroundController.get());
    container.Bind<UI::ViewControllers::FadeInOutController>().FromInstance(_fadeInOutController.get());
}

}  // namespace Game::Installers
