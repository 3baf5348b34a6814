#pragma once
// Gives labels and images the colour an image is drawn with, including the tint of a control's
// colour transition, every frame (button labels follow their button).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
class BitmapText;

class FollowImageColor : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Image> ColorSource;
    std::vector<engine::Ref<engine::ui::Image>> ColorTargetImages;
    std::vector<engine::Ref<engine::ui::Text>> ColorTargetTMP;
    std::vector<engine::Ref<engine::ui::Text>> ColorTargetText;
    std::vector<engine::Ref<BitmapText>> ColorTargetBitmapText;

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;
};
