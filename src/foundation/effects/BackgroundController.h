#pragma once
// The level backgrounds, chosen by id (their index): showing one hides the others and gives the
// main camera that background's clear colour; an id out of range leaves every one hidden.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine::render {
class Camera;
}

namespace Game::Graphics {

class BackgroundController : public engine::Behaviour {
public:
    struct BackgroundInfo {
        engine::Ref<engine::Transform> Transform;  // the background's root object
        engine::Color ClearColor;
        void Fields(engine::FieldVisitor& v);
    };

    void Show(int id);
    void HideAll();
    int MaxBackgrounds() const { return static_cast<int>(_backgrounds.size()); }
    // The main camera's clear colour, read and written directly.
    engine::Color ClearColor() const;
    void SetClearColor(engine::Color color);

    void Fields(engine::FieldVisitor& v) override;

private:
    // The camera set in the scene, else the enabled camera tagged "MainCamera".
    engine::render::Camera* MainCamera() const;

    std::vector<BackgroundInfo> _backgrounds;
    engine::Ref<engine::render::Camera> _mainCamera;
};

}  // namespace Game::Graphics
