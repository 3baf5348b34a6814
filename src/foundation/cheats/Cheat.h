#pragma once
// One developer cheat: a code typed letter by letter that switches it on, and off again when typed
// once more.

#include <string>
#include <utility>

class Cheat {
public:
    explicit Cheat(std::string cheatCode) : CheatCode(std::move(cheatCode)) {}

    // One typed character: true when it completed the code (the cheat then flipped). A wrong
    // character starts the code over and is not tried as its first letter.
    bool ConsumeCharacter(char c);

    bool Activated = false;
    std::string CheatCode;
    int CurrentCharacterIndex = 0;
};
