/*
 * Switches between background objects and gives the camera the clear colour that belongs to the
 * shown one. Show hides the whole list before it activates a single entry, so at most one listed
 * background is left on. The colour goes through the same camera lookup for reading and writing.
 */
#include "foundation/effects/BackgroundController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Game::Graphics {

WOODHEW_TYPE(BackgroundController, "Game.Graphics.BackgroundController") {
    type.Method("Show", &BackgroundController::Show).Method("HideAll", &BackgroundController::HideAll);
}

void BackgroundController::BackgroundInfo::Fields(engine::FieldVisitor& v) {
    v.Field("Transform", Transform);
    v.Field("ClearColor", ClearColor);
}

void BackgroundController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_backgrounds", _backgrounds);
    v.Field("_mainCamera", _mainCamera);
}

engine::render::Camera* BackgroundController::MainCamera() const {
    // Looked up on each call, so without an assigned camera a change of the main camera is
    // followed.
    return _mainCamera ? _mainCamera.get() : engine::render::Camera::main();
}

void BackgroundController::HideAll() {
    for (const auto& background : _backgrounds)
        if (background.Transform) background.Transform->gameObject().SetActive(false);
}

void BackgroundController::Show(int id) {
    HideAll();
    // An id outside the list leaves all backgrounds hidden and the clear colour as it was.
    if (id < 0 || id >= MaxBackgrounds()) return;
    const BackgroundInfo& background = _backgrounds[static_cast<size_t>(id)];
    // An entry without a Transform still sets its colour.
    if (background.Transform) background.Transform->gameObject().SetActive(true);
    SetClearColor(background.ClearColor);
}

engine::Color BackgroundController::ClearColor() const {
    engine::render::Camera* camera = MainCamera();
    return camera ? camera->backgroundColor() : engine::Color{};
}

void BackgroundController::SetClearColor(engine::Color color) {
    if (auto* camera = MainCamera()) camera->SetBackgroundColor(color);
}

}  // namespace Game::Graphics
