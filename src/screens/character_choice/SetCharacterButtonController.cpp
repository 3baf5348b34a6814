/*
 * Drives the button tints and picture materials behind the three looks. SwitchToHighlight and
 * SwitchToNormal set the tints once and flip isHighlighted; Update then uses that flag and the
 * event system's selection each frame to decide which picture keeps the flashing material.
 * Multiplayer overrides both: Update reapplies its own look each frame and the two switches return
 * at once.
 */
#include "screens/character_choice/SetCharacterButtonController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "screens/character_choice/ChooseCharacterMobileViewController.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(SetCharacterButtonController, "Game.UI.ViewControllers.SetCharacterButtonController") {
    type.Method("SwitchToHighlight", &SetCharacterButtonController::SwitchToHighlight);
    type.Method("SwitchToNormal", &SetCharacterButtonController::SwitchToNormal);
}

void SetCharacterButtonController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("CharactersImages", CharactersImages);
    v.Field("CharacterButtons", CharacterButtons);
    v.Field("NormalMaterial", NormalMaterial);
    v.Field("HighlightedColor", HighlightedColor);
    v.Field("NormalColor", NormalColor);
    v.Field("ViewController", ViewController);
    v.Field("BackButton", BackButton);
    v.Field("isHighlighted", isHighlighted);
    v.Field("Multiplayer", Multiplayer);
}

engine::render::MaterialAsset* SetCharacterButtonController::FlashMaterial() const {
    return ViewController ? ViewController->GetFlashMaterial() : nullptr;
}

// Each button's colour block is copied, changed in four places and written back, so its other
// settings survive. ColorTint is set as well, because the colours have no effect under another
// transition.
void SetCharacterButtonController::SetColors(engine::Color normal, engine::Color highlighted, engine::Color pressed,
                                             engine::Color selected) {
    for (const auto& button : CharacterButtons) {
        if (!button) continue;
        engine::ui::ColorBlock colors = button->colors();
        colors.normalColor = normal;
        colors.highlightedColor = highlighted;
        colors.pressedColor = pressed;
        colors.selectedColor = selected;
        button->SetColors(colors);
        button->SetTransition(engine::ui::Selectable::Transition::ColorTint);
    }
}

// The colour used is HighlightedColor, not NormalColor; without recolour the picture keeps its
// present one. The off and on pair leaves the picture enabled even if it was disabled before.
void SetCharacterButtonController::ShowPlain(engine::ui::Image& image, bool recolour) {
    image.SetMaterial(NormalMaterial.get());
    if (recolour) image.SetColor(HighlightedColor);
    image.SetEnabled(false);
    image.SetEnabled(true);
}

void SetCharacterButtonController::ShowFlashing(engine::ui::Image& image) {
    image.SetMaterial(FlashMaterial());
    image.SetEnabled(false);
    image.SetEnabled(true);
}

// The two-player branch returns before the selection is read, so no picture flashes there whatever
// isHighlighted says. The back button is set on both paths, which brings it back once Multiplayer
// is cleared.
void SetCharacterButtonController::Update() {
    if (Multiplayer) {
        if (BackButton) BackButton->SetActive(false);
        SetColors(HighlightedColor, HighlightedColor, HighlightedColor, HighlightedColor);
        for (const auto& image : CharactersImages)
            if (image) ShowPlain(*image, true);
        return;
    }
    if (BackButton) BackButton->SetActive(true);
    auto* events = engine::ui::EventSystem::current();
    auto* selected = events ? events->currentSelectedGameObject() : nullptr;
    for (const auto& image : CharactersImages) {
        if (!image) continue;
        // The picture's own GameObject is compared with the selection, so a picture on a child of
        // the selected object does not flash.
        if (isHighlighted && &image->gameObject() == selected) ShowFlashing(*image);
        else image->SetMaterial(NormalMaterial.get());
    }
}

void SetCharacterButtonController::SwitchToHighlight() {
    if (isHighlighted || Multiplayer) return;
    // Every picture gets the flashing material here; the next Update takes it off all but the
    // selected one.
    for (const auto& image : CharactersImages)
        if (image) image->SetMaterial(FlashMaterial());
    SetColors(NormalColor, NormalColor, HighlightedColor, HighlightedColor);
    isHighlighted = true;
}

void SetCharacterButtonController::SwitchToNormal() {
    if (!isHighlighted || Multiplayer) return;
    SetColors(HighlightedColor, HighlightedColor, HighlightedColor, HighlightedColor);
    for (const auto& image : CharactersImages)
        if (image) ShowPlain(*image, true);
    isHighlighted = false;
}

}  // namespace Game::UI::ViewControllers
