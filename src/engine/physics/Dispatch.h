#pragma once
// Engine-internal: hands a physics callback to the behaviours that hear about a collider — those of
// its object and, when its body sits on another object, those of the body's object. Only enabled
// behaviours of active objects are called; each call is guarded like every engine callback.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine::physics {

template <class F>
void ForEachReceiver(Collider2D& self, Rigidbody2D* body, const char* callback, F&& call) {
    // Every stay of every step comes through here: the first receivers live on the stack, so a
    // step allocates nothing for them.
    constexpr size_t kInline = 16;
    Behaviour* inlineReceivers[kInline];
    std::vector<Behaviour*> more;
    size_t count = 0;
    auto collect = [&](GameObject& g) {
        if (g.IsDestroying() || !g.activeInHierarchy()) return;
        for (auto& c : g.components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b != &self && b->isActiveAndEnabled()) {
                if (count < kInline)
                    inlineReceivers[count] = b;
                else
                    more.push_back(b);
                ++count;
            }
    };
    collect(self.gameObject());
    if (body && &body->gameObject() != &self.gameObject()) collect(body->gameObject());
    for (size_t i = 0; i < count; ++i) {
        Behaviour* b = i < kInline ? inlineReceivers[i] : more[i - kInline];
        if (b->IsDestroying() || !b->isActiveAndEnabled()) continue;  // an earlier call may have changed it
        ObjectLifetime::Guard(*b, callback, [&] { call(*b); });
    }
}

}  // namespace engine::physics
