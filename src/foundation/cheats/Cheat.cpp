/*
 * Matches typed characters against the code through one index, which returns to 0 after a mismatch
 * or a completed code.
 */
#include "foundation/cheats/Cheat.h"

bool Cheat::ConsumeCharacter(char c) {
    if (CheatCode.empty() || c != CheatCode[static_cast<size_t>(CurrentCharacterIndex)]) {
        CurrentCharacterIndex = 0;
        return false;
    }
    if (++CurrentCharacterIndex < static_cast<int>(CheatCode.size())) return false;
    Activated = !Activated;
    CurrentCharacterIndex = 0;
    return true;
}
