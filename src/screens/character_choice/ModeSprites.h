#pragma once
// The mode panel's looks: under a pad only the selected entry shows its bright pictures, under
// touch both do; the two-pads notice stands while fewer than two players have a pad.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}
namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Game::UI::ViewControllers {

class ModeSprites : public engine::Behaviour {
public:
    void UseControllerImages() { controllerImages = true; }
    void UseTouchImages();

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    struct Entry {
        engine::Ref<engine::ui::Image> Character, Text;
        engine::Ref<engine::GameObject> Selectable;
        engine::Ref<engine::render::Sprite> CharacterSelected, CharacterDeselected, TextSelected, TextDeselected;
        void Show(bool selected) const;
    };
    Entry Single, Multi;
    engine::Ref<engine::GameObject> Warning;
    bool controllerImages = false;
};

}  // namespace Game::UI::ViewControllers
