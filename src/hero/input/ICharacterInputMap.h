#pragma once
// A character's input for the current frame: two axes and the four buttons held, pressed and
// released. The hero reads the player's adapter through it; an enemy's keyboard brain can stand in.

#include "hero/input/CharacterInputActions.h"

namespace Game::Input {

class ICharacterInputMap {
public:
    virtual ~ICharacterInputMap() = default;
    virtual float HorizontalAxis() const = 0;
    virtual float VerticalAxis() const = 0;
    virtual bool GetButton(CharacterInputActions action) const = 0;
    virtual bool GetButtonDown(CharacterInputActions action) const = 0;
    virtual bool GetButtonUp(CharacterInputActions action) const = 0;
};

}  // namespace Game::Input
