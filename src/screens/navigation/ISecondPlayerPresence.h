#pragma once
// Whether a second player's hero is in the game. The players controller (a higher game folder)
// implements it and the scene binds it, so the screens ask without linking that folder.

namespace Navigation {

class ISecondPlayerPresence {
public:
    virtual ~ISecondPlayerPresence() = default;
    virtual bool HasSecondPlayer() const = 0;
};

}  // namespace Navigation
