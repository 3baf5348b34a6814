#pragma once
// One selectable of the consent pages and the look it takes for an input kind. This base applies
// nothing; SpriteSelectableDefinition and ColorSelectableDefinition set sprite or colour states.
// With allAreNormal every state shows the normal look (touch has no hover or focus to show).

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}
namespace engine::ui {
class Selectable;
}

namespace Brightloom::GDPR {

class SelectableDefinition : public engine::Component {
public:
    engine::Ref<engine::ui::Selectable> Selectable;

    virtual void Apply(bool allAreNormal) const {}

    void Fields(engine::FieldVisitor& v) override;
};

}  // namespace Brightloom::GDPR
