/*
 * Chooses the camera's pixels per unit again on every update, so a second hero joining or leaving,
 * or a change of the shared static switch, takes effect without an event.
 */
#include "flow/cameras/AdjustCameraSize.h"

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/PixelPerfectCamera.h"
#include "screens/navigation/ControllersWatchdog.h"

namespace Game::Cameras {

WOODHEW_TYPE(AdjustCameraSize, "Game.Cameras.AdjustCameraSize") {}

void AdjustCameraSize::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_onePlayerSize", _onePlayerSize);
    v.Field("_twoPlayersSize", _twoPlayersSize);
    v.Field("_pixelPerfectCamera", _pixelPerfectCamera);
}

void AdjustCameraSize::InjectDependencies(engine::di::Injector& in) { in.Optional(_controllersWatchdog); }

void AdjustCameraSize::Update() {
    if (MapEditor::MapEditorController::IsActive) return;
    auto* camera = _pixelPerfectCamera.get();
    if (!camera) return;
    const bool twoHeroes = _controllersWatchdog && _controllersWatchdog->IsMultiplayer();
    // Two heroes alone are not enough: with the static switch off, two players still get
    // _onePlayerSize, 32 by default.
    camera->SetAssetsPPU(twoHeroes && AllowTwoPlayersCameraSize ? _twoPlayersSize : _onePlayerSize);
}

}  // namespace Game::Cameras
