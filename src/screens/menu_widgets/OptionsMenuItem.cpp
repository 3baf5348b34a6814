/*
 * Adds a marker and a text colour to a list entry, both switched by the same flag when the list
 * selects or deselects it.
 */
#include "screens/menu_widgets/OptionsMenuItem.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Graphic.h"

namespace Game::UI {

WOODHEW_TYPE(OptionsMenuItem, "Game.UI.OptionsMenuItem") {}

void OptionsMenuItem::Fields(engine::FieldVisitor& v) {
    VerticalMenuItem::Fields(v);
    v.Field("_arrow", _arrow);
    v.Field("_text", _text);
    v.Field("_selectedColor", _selectedColor);
    v.Field("_idleColor", _idleColor);
}

void OptionsMenuItem::Select() {
    // The base handling runs first, then the look is updated; DeSelect keeps the same order.
    VerticalMenuItem::Select();
    Show(true);
}

void OptionsMenuItem::DeSelect() {
    VerticalMenuItem::DeSelect();
    Show(false);
}

void OptionsMenuItem::Show(bool selected) {
    if (auto* arrow = _arrow.get()) arrow->gameObject().SetActive(selected);
    if (auto* text = _text.get()) text->SetColor(selected ? _selectedColor : _idleColor);
}

}  // namespace Game::UI
