#pragma once
// The pixel-perfect zoom: 24 pixels per unit while two heroes play and the current state allows
// it (gameplay does, the main menu does not), else 32. Left alone while the level editor is open.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"

namespace engine::render {
class PixelPerfectCamera;
}
class ControllersWatchdog;

namespace Game::Cameras {

class AdjustCameraSize : public engine::Behaviour, public engine::di::IInjectable {
public:
    static inline bool AllowTwoPlayersCameraSize = true;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Update() override;

private:
    int _onePlayerSize = 32;
    int _twoPlayersSize = 24;
    engine::Ref<engine::render::PixelPerfectCamera> _pixelPerfectCamera;
    // Tells whether a second hero plays; none bound reads as one player.
    ControllersWatchdog* _controllersWatchdog = nullptr;
};

}  // namespace Game::Cameras
