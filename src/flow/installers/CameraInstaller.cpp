/*
 * Passes three references to the container as they are and derives a fourth binding from one of
 * them, by searching the manager's camera list for the gameplay camera.
 */
#include "flow/installers/CameraInstaller.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "flow/cameras/VirtualCameraGameplay.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "foundation/effects/CameraPostRender.h"

namespace Game::Installers {

WOODHEW_TYPE(CameraInstaller, "Game.Installers.CameraInstaller") {}

void CameraInstaller::Fields(engine::FieldVisitor& v) {
    MonoInstaller::Fields(v);
    v.Field("_mainCamera", _mainCamera);
    v.Field("_virtualCamerasManager", _virtualCamerasManager);
    v.Field("_cameraPostRender", _cameraPostRender);
}

// The camera list must be filled by now, but the manager's Awake need not have run, since the
// search reads only the list. Without a manager, or without a camera of exactly the gameplay type,
// no shake binding is made here.
void CameraInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<engine::render::Camera>().FromInstance(_mainCamera.get());
    container.Bind<Cameras::VirtualCamerasManager>().FromInstance(_virtualCamerasManager.get());
    container.Bind<Graphics::CameraPostRender>().FromInstance(_cameraPostRender.get());
    // The hero links below the cameras and asks for the shake alone.
    if (auto* manager = _virtualCamerasManager.get())
        if (auto* gameplay = manager->GetVirtualCamera<Cameras::VirtualCameraGameplay>())
            container.Bind<Gameplay::Characters::Woodhew::ICameraShake>().FromInstance(gameplay);
}

}  // namespace Game::Installers
