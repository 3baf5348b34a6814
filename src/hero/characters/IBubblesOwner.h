#pragma once
// What a rescue bubble asks of the game flow: the players controller removes a bubble, the input
// players manager drops the second player. The flow implements both and the container binds them.

namespace Game::Gameplay::Characters {

class BubbleCharacter;

class IBubblesOwner {
public:
    virtual ~IBubblesOwner() = default;
    virtual void DestroyBubble(BubbleCharacter* bubble) = 0;
};

class ISecondPlayerConnection {
public:
    virtual ~ISecondPlayerConnection() = default;
    virtual void DisconnectSecondPlayer() = 0;
};

}  // namespace Game::Gameplay::Characters
