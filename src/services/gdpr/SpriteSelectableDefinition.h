#pragma once
// A sprite-swap look: the image shows Normal tinted by Color, the other states their own sprites.

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"
#include "services/gdpr/SelectableDefinition.h"

namespace Brightloom::GDPR {

class SpriteSelectableDefinition : public SelectableDefinition {
public:
    engine::Ref<engine::render::Sprite> Normal;
    engine::Ref<engine::render::Sprite> Highlighted;
    engine::Ref<engine::render::Sprite> Pressed;
    engine::Ref<engine::render::Sprite> Disabled;
    engine::Ref<engine::render::Sprite> Selected;
    engine::Color Color = engine::Color::White();

    void Apply(bool allAreNormal) const override;
    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Brightloom::GDPR
