#pragma once

namespace engine::input {
class Player;
}

namespace Game::Input {

// An object driven by one input player (set by the players controller at spawn).
class IIsInputPlayer {
public:
    virtual ~IIsInputPlayer() = default;
    virtual engine::input::Player* InputPlayer() const = 0;
    virtual void SetInputPlayer(engine::input::Player* player) = 0;
};

}  // namespace Game::Input
