#pragma once
// A colour-tint look: the image shows Sprite in the Normal colour, the other states tint it with
// their own colours. The colour multiplier and fade time stay as the selectable has them.

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "services/gdpr/SelectableDefinition.h"

namespace Brightloom::GDPR {

class ColorSelectableDefinition : public SelectableDefinition {
public:
    engine::Color Normal = engine::Color::White();
    engine::Color Highlighted = engine::Color::White();
    engine::Color Pressed = engine::Color::White();
    engine::Color Disabled = engine::Color::White();
    engine::Color Selected = engine::Color::White();
    engine::Ref<engine::render::Sprite> Sprite;

    void Apply(bool allAreNormal) const override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Brightloom::GDPR
