#pragma once
// Binds the full-screen transition of "Main". The background controller joins it when built.

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Game::UI::ViewControllers {
class FadeInOutController;
}

namespace Game::Installers {

class GraphicsInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<UI::ViewControllers::FadeInOutController> _fadeInOutController;
};

}  // namespace Game::Installers
