#pragma once
// A designer-wired event that carries one transform (a player entering a trigger, a boxer taking
// damage): code listeners run first, then the calls set in content, which may take the transform
// as their argument ("useEventArgument").

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/PersistentEvent.h"
#include "engine/core/Transform.h"

namespace Game {

class TransformEvent {
public:
    using Handler = engine::Event<engine::Transform&>::Handler;

    TransformEvent& operator+=(Handler h) {
        listeners_ += std::move(h);
        return *this;
    }
    TransformEvent& operator-=(const Handler& h) {
        listeners_ -= h;
        return *this;
    }
    void Invoke(engine::Transform& transform) {
        listeners_.Invoke(transform);
        persistent_.Invoke(engine::MethodArg{static_cast<engine::Object*>(&transform)});
    }
    engine::PersistentEvent& persistent() { return persistent_; }
    void Fields(engine::FieldVisitor& v) { persistent_.Fields(v); }

private:
    engine::Event<engine::Transform&> listeners_;
    engine::PersistentEvent persistent_;
};

}  // namespace Game
