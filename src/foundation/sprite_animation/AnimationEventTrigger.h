#pragma once
// The event through which animators announce frame events: listeners added in code run first,
// then the calls designers wired in content, which may take the event asset as their argument
// ("useEventArgument"). The image animator also announces empty entries (a null event).

#include <utility>

#include "engine/core/Event.h"
#include "engine/core/PersistentEvent.h"
#include "foundation/sprite_animation/AnimationEvent.h"

namespace SpriteAnimationsSystem {

class AnimationEventTrigger {
public:
    using Handler = engine::Event<AnimationEvent*>::Handler;

    AnimationEventTrigger& operator+=(Handler h) {
        listeners_ += std::move(h);
        return *this;
    }
    AnimationEventTrigger& operator-=(const Handler& h) {
        listeners_ -= h;
        return *this;
    }
    void RemoveListener(const void* owner) {
        while (listeners_.Unsubscribe(engine::HandlerKey(owner))) {
        }
    }
    void Invoke(AnimationEvent* animationEvent) {
        listeners_.Invoke(animationEvent);
        if (persistent_.size() == 0) return;
        persistent_.Invoke(engine::MethodArg{static_cast<engine::Object*>(animationEvent)});
    }
    size_t listenerCount() const { return listeners_.Count() + persistent_.size(); }
    engine::PersistentEvent& persistent() { return persistent_; }
    void Fields(engine::FieldVisitor& v) { persistent_.Fields(v); }

private:
    engine::Event<AnimationEvent*> listeners_;
    engine::PersistentEvent persistent_;
};

}  // namespace SpriteAnimationsSystem
