#pragma once
// The on and off pictures of a toggle for both looks. Controller look: the selected toggle shows
// its selected sprites and raises EventOnSelected once per selection; touch look: each picture
// shows the sprite its return-to-selected flag picks.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/UIEvent.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
class Toggle;
}  // namespace engine::ui

class JoystickToggle : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Toggle> Toggle;
    engine::Ref<engine::ui::Image> OnImage;
    engine::Ref<engine::render::Sprite> OnSelected;
    engine::Ref<engine::render::Sprite> OnDeselected;
    bool OnReturnToSelected = false;
    engine::Ref<engine::ui::Image> OffImage;
    engine::Ref<engine::render::Sprite> OffSelected;
    engine::Ref<engine::render::Sprite> OffDeselected;
    bool OffReturnToSelected = false;
    engine::ui::UIEvent<> EventOnSelected;

    bool controllerImages = false;
    bool wasToggleSelected = false;

    void UseControllerImages() { controllerImages = true; }
    void UseTouchImages() { controllerImages = false; }

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

private:
    static void Show(engine::ui::Image* image, engine::render::Sprite* sprite);
};
