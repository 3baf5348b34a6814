#pragma once
// Something the players controller can hold still (the heroes).

namespace Game::Gameplay::Characters {

class IFreezeable {
public:
    virtual ~IFreezeable() = default;

    virtual bool Freeze() const = 0;
    virtual void SetFreeze(bool freeze) = 0;
};

}  // namespace Game::Gameplay::Characters
