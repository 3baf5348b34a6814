#pragma once
// Binds the main camera, the virtual cameras manager and the post-render hook of "Main", and the
// gameplay camera's shake for the hero.

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace engine::render {
class Camera;
}
namespace Game::Cameras {
class VirtualCamerasManager;
}
namespace Game::Graphics {
class CameraPostRender;
}

namespace Game::Installers {

class CameraInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::render::Camera> _mainCamera;
    engine::Ref<Cameras::VirtualCamerasManager> _virtualCamerasManager;
    engine::Ref<Graphics::CameraPostRender> _cameraPostRender;
};

}  // namespace Game::Installers
