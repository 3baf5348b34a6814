/*
 * Keeps a cursor over a list of entries and turns button presses into calls on the entry under it.
 * Update reads the buttons and passes steps to Move, while SetCursorPosition lets other code place
 * the cursor directly.
 */
#include "screens/menu_widgets/VerticalMenuController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/ContentCheck.h"
#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"
#include "flow/input_players/InputPlayersManager.h"
#include "screens/menu_widgets/VerticalMenuItem.h"

namespace Game::UI {

WOODHEW_TYPE(VerticalMenuController, "Game.UI.VerticalMenuController") {
    type.Method("SetCursorPosition", &VerticalMenuController::SetCursorPosition);
}

void VerticalMenuController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_menuItems", _menuItems);
    v.Field("_moveCursorSfx", _moveCursorSfx);
}

void VerticalMenuController::CheckContent(engine::ContentCheck& check) const {
    if (_menuItems.empty()) check.Report("_menuItems", "a vertical menu list without entries");
}

// Uses Get where the main menu screens's services use Optional; Update still tests the pointer.
void VerticalMenuController::InjectDependencies(engine::di::Injector& in) { in.Get(_inputPlayersManager); }

// Gives null both for an index outside the list and for an empty slot, so callers need one test.
VerticalMenuItem* VerticalMenuController::Item(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return _menuItems[static_cast<size_t>(index)].get();
}

void VerticalMenuController::DeSelectAll() {
    for (auto& item : _menuItems)
        if (item) item->DeSelect();
}

void VerticalMenuController::OnEnable() {
    // Clears the whole list, since any entry may still look selected from before.
    DeSelectAll();
    _cursorPosition = 0;
    if (auto* first = Item(0)) first->Select();
}

void VerticalMenuController::SetCursorPosition(int index) {
    if (index < 0 || index >= Count()) return;
    DeSelectAll();
    if (auto* item = Item(index)) item->Select();
    _cursorPosition = index;
}

void VerticalMenuController::Move(int step) {
    const int count = Count();
    if (auto* current = Item(_cursorPosition)) current->DeSelect();
    // The added count keeps the index from going negative: with 3 entries, -1 from entry 0 gives
    // (-1 + 3) % 3 = 2, and +1 from entry 2 gives 0. The count must not be 0, which Update checks
    // before calling.
    _cursorPosition = ((_cursorPosition + step) % count + count) % count;
    if (auto* next = Item(_cursorPosition)) next->Select();
    if (auto* sfx = _moveCursorSfx.get()) {
        // One-shots, so quick moves do not cut each other short.
        if (sfx->clip()) sfx->PlayOneShot(sfx->clip());
        else sfx->Play();
    }
}

void VerticalMenuController::Update() {
    if (!InputActive || Count() == 0 || !_inputPlayersManager) return;
    engine::input::Player* player = _inputPlayersManager->MainPlayer();
    if (!player) return;
    // Moves are handled first, so Left, Right or Accept in the same frame acts on the newly
    // selected entry.
    if (player->GetButtonDown("Up")) Move(-1);
    if (player->GetButtonDown("Down")) Move(1);
    if (player->GetButtonDown("Left"))
        if (auto* item = Item(_cursorPosition)) item->ValuePrevious();
    if (player->GetButtonDown("Right"))
        if (auto* item = Item(_cursorPosition)) item->ValueNext();
    if (player->GetButtonDown("Accept"))
        if (auto* item = Item(_cursorPosition)) item->Accept();
}

}  // namespace Game::UI
