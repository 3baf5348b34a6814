#pragma once
// What bounces the hero: trampolines and jump boxes. The hero finds it under its feet on an
// object tagged "Trampoline".

namespace Game::Gameplay {

class ITrampoline {
public:
    virtual ~ITrampoline() = default;

    // Bounce height in world units.
    virtual float Height() const = 0;
    // Extra height when the jump is pressed on the bounce.
    virtual float BonusHeight() const = 0;
    virtual void Animate() = 0;
};

}  // namespace Game::Gameplay
