/*
 * Holds the cheats in a map from id to typed code and on/off flag, answers queries on that flag
 * and shows a timed message about a change. Queries and the message are independent: reading or
 * consuming a flag shows nothing, and ShowMessage changes no flag.
 */
#include "foundation/cheats/CheatManager.h"

#include "engine/core/Fields.h"
#include "foundation/cheats/Cheats.h"

WOODHEW_TYPE(CheatManager, "CheatManager") {}

CheatManager::CheatManager() {
    _cheats.emplace(Cheats::GodMode, Cheat("barkskin"));
    _cheats.emplace(Cheats::MapEditor, Cheat("blueprint"));
    _cheats.emplace(Cheats::FinishLevel, Cheat("timber"));
    _cheats.emplace(Cheats::Heal, Cheat("sap4life"));
    _cheats.emplace(Cheats::UnlockedLevels, Cheat("allpaths15"));
}

void CheatManager::Fields(engine::FieldVisitor& v) {
    v.Field("_cheatActivatedMessage", _cheatActivatedMessage);
    v.Field("_messageText", _messageText);
    v.Field("_messageDuration", _messageDuration);
}

void CheatManager::Start() {
    if (_cheatActivatedMessage) _cheatActivatedMessage->SetActive(false);
}

Cheat* CheatManager::FindCheat(std::string_view cheatId) {
    auto it = _cheats.find(cheatId);
    return it == _cheats.end() ? nullptr : &it->second;
}

bool CheatManager::IsActivated(std::string_view cheatId, bool consume) {
    Cheat* cheat = FindCheat(cheatId);
    if (!cheat) return false;
    // Read before the clearing below, so a consuming caller still gets true once.
    bool on = cheat->Activated;
    if (consume) cheat->Activated = false;
    return on;
}

void CheatManager::ShowMessage(bool activated) {
    // An older timer would hide the new message too early: with 3 seconds, messages at 0 and 2
    // would both vanish at 3 instead of the second lasting until 5.
    if (IsRoutineRunning(message_)) StopRoutine(message_);
    if (_messageText) _messageText->SetText(activated ? "CHEAT ACTIVATED" : "CHEAT DEACTIVATED");
    if (_cheatActivatedMessage) {
        _cheatActivatedMessage->SetActive(true);
        message_ = StartRoutine(HideMessageLater());
    }
}

engine::Routine CheatManager::HideMessageLater() {
    co_await engine::WaitSeconds(_messageDuration);
    if (_cheatActivatedMessage) _cheatActivatedMessage->SetActive(false);
}
