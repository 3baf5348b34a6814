#pragma once
// A pick-up: the hero's collector, the thrown axe and coin fountains call Collect on an object
// tagged "Collectable". Each pick-up takes effect at most once; later calls do nothing.

namespace engine {
class Transform;
}

namespace Game::Gameplay::Collectables {

class ICollectable {
public:
    virtual ~ICollectable() = default;
    // collector is the transform of whatever collects.
    virtual void Collect(engine::Transform* collector) = 0;
};

}  // namespace Game::Gameplay::Collectables
