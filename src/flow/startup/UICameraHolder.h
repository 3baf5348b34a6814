#pragma once
// The camera that renders the UI, for canvases that need a world camera (the level editor's).

#include "engine/core/Ref.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace engine::render {
class Camera;
}

namespace Game {

class UICameraHolder : public QTools::Modules::CommonPatterns::SingletonComponent<UICameraHolder> {
public:
    engine::render::Camera* Camera() const { return _camera.get(); }
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::render::Camera> _camera;
};

}  // namespace Game
