#pragma once
// A background layer that follows the camera by a fraction of its travel (0 pins it to the
// world, 1 moves it with the camera) and steps its start by its width whenever the camera has
// travelled more than a width past it, so a layer of repeated copies never runs out.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class Camera;
}

namespace Game::Graphics {

class ParallaxBackground : public engine::Behaviour {
public:
    float StartX() const { return _startX; }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void LateUpdate() override;

private:
    float _width = 20;
    float _parallaxAmount = 0;
    float _offsetY = 0;
    bool _blockVerticalMovement = true;
    float _cameraPositionYScale = 0.4f;
    engine::Ref<engine::render::Camera> _camera;
    float _startX = 0;
};

}  // namespace Game::Graphics
