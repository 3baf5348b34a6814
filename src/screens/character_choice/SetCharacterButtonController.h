#pragma once
// The controller look and the touch look of the phone's character buttons: under a pad only the
// selected picture flashes and the others are grey; under touch every picture is plain white; the
// two-player look keeps them all white and hides the back button.

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
}
namespace engine::render {
class MaterialAsset;
}
namespace engine::ui {
class Button;
class Image;
}

namespace Game::UI::ViewControllers {

class ChooseCharacterMobileViewController;

class SetCharacterButtonController : public engine::Behaviour {
public:
    void SwitchToHighlight();
    void SwitchToNormal();

    void Fields(engine::FieldVisitor& v) override;
    void Update() override;

    std::vector<engine::Ref<engine::ui::Image>> CharactersImages;
    std::vector<engine::Ref<engine::ui::Button>> CharacterButtons;
    engine::Ref<engine::render::MaterialAsset> NormalMaterial;
    engine::Color HighlightedColor{1, 1, 1, 1};
    engine::Color NormalColor{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<ChooseCharacterMobileViewController> ViewController;
    engine::Ref<engine::GameObject> BackButton;
    bool isHighlighted = false;
    bool Multiplayer = false;

private:
    void SetColors(engine::Color normal, engine::Color highlighted, engine::Color pressed, engine::Color selected);
    // The picture shows plain (no flash) in the given colour; re-enabled so it redraws.
    void ShowPlain(engine::ui::Image& image, bool recolour);
    void ShowFlashing(engine::ui::Image& image);
    engine::render::MaterialAsset* FlashMaterial() const;
};

}  // namespace Game::UI::ViewControllers
