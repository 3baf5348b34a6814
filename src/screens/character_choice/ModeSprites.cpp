/*
 * Chooses between the selected and deselected sprites of the two mode entries. The
 * controllerImages flag decides who paints: while it is set, Update repaints both entries each
 * frame from the event system's current selection; once UseTouchImages clears it, both are painted
 * a single time and Update leaves them alone. The notice is refreshed in either mode.
 */
#include "screens/character_choice/ModeSprites.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/render/Sprite.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(ModeSprites, "Game.UI.ViewControllers.ModeSprites") {
    type.Method("UseControllerImages", &ModeSprites::UseControllerImages);
    type.Method("UseTouchImages", &ModeSprites::UseTouchImages);
}

void ModeSprites::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("SingleCharacter", Single.Character);
    v.Field("SingleText", Single.Text);
    v.Field("SingleSelectable", Single.Selectable);
    v.Field("SingleCharacterSelected", Single.CharacterSelected);
    v.Field("SingleCharacterDeselected", Single.CharacterDeselected);
    v.Field("SingleTextSelected", Single.TextSelected);
    v.Field("SingleTextDeselected", Single.TextDeselected);
    v.Field("MultiCharacter", Multi.Character);
    v.Field("MultiText", Multi.Text);
    v.Field("MultiSelectable", Multi.Selectable);
    v.Field("MultiCharacterSelected", Multi.CharacterSelected);
    v.Field("MultiCharacterDeselected", Multi.CharacterDeselected);
    v.Field("MultiTextSelected", Multi.TextSelected);
    v.Field("MultiTextDeselected", Multi.TextDeselected);
    v.Field("Warning", Warning);
    v.Field("controllerImages", controllerImages);
}

// Either picture may be unset; the other one is still changed.
void ModeSprites::Entry::Show(bool selected) const {
    if (Character) Character->SetSprite(selected ? CharacterSelected.get() : CharacterDeselected.get());
    if (Text) Text->SetSprite(selected ? TextSelected.get() : TextDeselected.get());
}

void ModeSprites::UseTouchImages() {
    controllerImages = false;
    Single.Show(true);
    Multi.Show(true);
}

void ModeSprites::Update() {
    if (controllerImages) {
        auto* events = engine::ui::EventSystem::current();
        auto* selected = events ? events->currentSelectedGameObject() : nullptr;
        // Without an event system or a selection, both entries get their deselected sprites. The
        // null test on the selection also keeps an entry with no Selectable from matching it.
        for (const Entry* entry : {&Single, &Multi}) entry->Show(selected && entry->Selectable.get() == selected);
    }
    if (Warning) {
        const auto players = engine::input::Input::GetPlayers();
        // Counts players, not pads: one player holding two pads gives 1 and the notice stays, two
        // players with one pad each give 2 and it goes.
        const auto withPad = std::count_if(players.begin(), players.end(), [](auto* p) { return p->joystickCount() > 0; });
        Warning->SetActive(withPad < 2);
    }
}

}  // namespace Game::UI::ViewControllers
