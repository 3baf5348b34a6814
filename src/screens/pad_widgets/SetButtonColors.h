#pragma once
// Restyles controls between the controller look (only the selected or pressed control stands
// out; the rest, also under the mouse, in the deselected colour or sprite) and the touch look
// (every control alike). Designers bind the two operations to the input-kind reactions.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class Scrollbar;
class Selectable;
class Slider;
class Toggle;
}  // namespace engine::ui

class SetButtonColors : public engine::Behaviour {
public:
    enum class TransitionType { Color = 0, SpriteSwap = 1 };

    bool ReturnToSelectedColors = true;
    TransitionType ButtonsTransitionType = TransitionType::Color;
    engine::Color HighlightColor{1, 1, 1, 1};
    engine::Color DeselectedColor{0.6f, 0.6f, 0.6f, 1};
    engine::Ref<engine::render::Sprite> HighlightSprite;
    engine::Ref<engine::render::Sprite> DeselectedSprite;
    std::vector<engine::Ref<engine::ui::Button>> Buttons;
    std::vector<engine::Ref<engine::ui::Slider>> Sliders;
    std::vector<engine::Ref<engine::ui::Toggle>> Toggles;
    std::vector<engine::Ref<engine::ui::Scrollbar>> Scrollbars;
    std::vector<engine::Ref<engine::ui::Image>> Images;

    bool IsColorTransition() const { return ButtonsTransitionType == TransitionType::Color; }
    bool IsSpriteTransition() const { return ButtonsTransitionType == TransitionType::SpriteSwap; }

    // The controller look.
    void SwitchColorsToHighlight();
    // The touch look; a failure is logged, not thrown.
    void SwitchColorsToNormal();

    void Fields(engine::FieldVisitor& v) override;

private:
    // Every restyled control once, in list order.
    std::vector<engine::ui::Selectable*> Controls() const;
    void ApplyTouchLook();
};
