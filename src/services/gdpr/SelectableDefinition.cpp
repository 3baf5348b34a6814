/*
 * Passes the component's own fields and then the Selectable reference to the visitor; derived
 * looks extend this list.
 */
#include "services/gdpr/SelectableDefinition.h"

#include "engine/core/Fields.h"
#include "engine/ui/Selectable.h"

namespace Brightloom::GDPR {

WOODHEW_TYPE(SelectableDefinition, "Brightloom.GDPR.SelectableDefinition") {}

void SelectableDefinition::Fields(engine::FieldVisitor& v) {
    Component::Fields(v);
    v.Field("Selectable", Selectable);
}

}  // namespace Brightloom::GDPR
