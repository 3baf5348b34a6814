#include "foundation/effects/ParallaxBackground.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace Game::Graphics {

WOODHEW_TYPE(ParallaxBackground, "Game.Graphics.ParallaxBackground") {}

void ParallaxBackground::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_width", _width);
    v.Field("_parallaxAmount", _parallaxAmount);
    v.Field("_offsetY", _offsetY);
    v.Field("_blockVerticalMovement", _blockVerticalMovement);
    v.Field("_cameraPositionYScale", _cameraPositionYScale);
    v.Field("_camera", _camera);
}

void ParallaxBackground::Start() { _startX = transform().position().x; }

void ParallaxBackground::LateUpdate() {
    // The camera set in the scene, else the main camera (what the level scenes are given).
    engine::render::Camera* camera = _camera ? _camera.get() : engine::render::Camera::main();
    if (!camera) return;
    const engine::Vec3 c = camera->transform().position();
    const float y = _blockVerticalMovement ? _offsetY : c.y * _cameraPositionYScale + _offsetY;
    transform().SetPosition({c.x * _parallaxAmount + _startX, y, 1});
    // The new start applies from the next frame, at most one step per frame.
    const float travel = c.x * (1 - _parallaxAmount);
    if (travel > _startX + _width) _startX += _width;
    else if (travel < _startX - _width) _startX -= _width;
}

}  // namespace Game::Graphics
