/*
 * Gives the field visitor the entry's three events by name, after the base behaviour's own fields,
 * and registers the type.
 */
#include "screens/menu_widgets/VerticalMenuItem.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace Game::UI {

WOODHEW_TYPE(VerticalMenuItem, "Game.UI.VerticalMenuItem") {}

void VerticalMenuItem::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("OnSelected", OnSelected);
    v.Field("OnDeselected", OnDeselected);
    v.Field("OnAccepted", OnAccepted);
}

}  // namespace Game::UI
