/*
 * Looks up the player at index 1 once on start and switches the text off again each frame, so
 * whatever enables it is undone at the next Update.
 */
#include "screens/character_choice/PressStartToJoin.h"

#include "engine/core/Fields.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(PressStartToJoin, "Game.UI.ViewControllers.PressStartToJoin") {}

void PressStartToJoin::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("Text", Text);
    v.Field("FlashSpeed", FlashSpeed);
}

void PressStartToJoin::Start() { SecondPlayer = engine::input::Input::GetPlayer(1); }

void PressStartToJoin::Update() {
    if (Text) Text->SetEnabled(false);
}

}  // namespace Game::UI::ViewControllers
