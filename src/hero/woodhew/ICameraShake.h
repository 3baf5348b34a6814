#pragma once
// The gameplay camera's shake as the hero asks for it. The camera manager of the game flow
// implements it and the container binds it; a hero without a binding does not shake anything.

namespace Game::Gameplay::Characters::Woodhew {

class ICameraShake {
public:
    virtual ~ICameraShake() = default;

    // Replaces a running shake.
    virtual void Shake(float duration, float power) = 0;
};

}  // namespace Game::Gameplay::Characters::Woodhew
