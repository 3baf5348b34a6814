/*
 * Declares an installer that keeps two references, exposed by Fields and read by InstallBindings.
 * Forward declarations are enough for them here; the full classes are included by the .cpp.
 */
#pragma once
// Binds the backgrounds and the full-screen transition of "Main".

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Game::Graphics {
class BackgroundController;
}
namespace Game::UI::ViewControllers {
class FadeInOutController;
}

namespace Game::Installers {

class GraphicsInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<Graphics::BackgroundController> _backgroundController;
    engine::Ref<UI::ViewControllers::FadeInOutController> _fadeInOutController;
};

}  // namespace Game::Installers
