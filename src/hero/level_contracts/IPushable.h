#pragma once
// A prop the hero pushes by walking into it.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace Game::Gameplay::Common {

class IPushable {
public:
    virtual ~IPushable() = default;

    virtual bool AllowPushing() const = 0;
    // value: this frame's horizontal displacement (its sign is the direction); movedValue gets what
    // was applied. False when the prop is blocked on the pushed side. pusher is null when one prop
    // passes a push on to the next.
    virtual bool Push(engine::Transform* pusher, float value, engine::Vec2& movedValue) = 0;
};

}  // namespace Game::Gameplay::Common
