#pragma once
// Typed publish/subscribe. A subscription belongs to an owner object: it ends when the owner is
// destroyed (held weakly through the owner's handle) or when it is removed. Publishing works on a
// snapshot, so handlers may subscribe, unsubscribe or publish while a message is delivered; a
// handler removed during a delivery is not called after its removal.

#include <cstdint>
#include <functional>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Messenger {
public:
    using Token = uint64_t;

    static Messenger& Default();

    // Subscribes handler to messages of type M for as long as owner lives (owner may be null:
    // then only Unsubscribe ends it).
    template <class M>
    Token Subscribe(const Object* owner, std::function<void(const M&)> handler) {
        auto erased = [h = std::move(handler)](const void* msg) { h(*static_cast<const M*>(msg)); };
        return Add(std::type_index(typeid(M)), owner, std::move(erased));
    }
    bool Unsubscribe(Token token);
    // Ends every subscription of this owner.
    void UnsubscribeAll(const Object* owner);

    template <class M>
    void Publish(const M& message) {
        Deliver(std::type_index(typeid(M)), &message);
    }

    template <class M>
    size_t SubscriberCount() const {
        return Count(std::type_index(typeid(M)));
    }
    void Clear();

private:
    struct Subscription {
        Token token;
        std::weak_ptr<detail::ObjectHandle> owner;
        bool hasOwner;
        std::shared_ptr<bool> alive;
        std::function<void(const void*)> call;
    };
    Token Add(std::type_index type, const Object* owner, std::function<void(const void*)> call);
    void Deliver(std::type_index type, const void* message);
    size_t Count(std::type_index type) const;
    static bool OwnerGone(const Subscription& s);

    std::unordered_map<std::type_index, std::vector<Subscription>> subscriptions_;
    Token next_ = 1;
};

}  // namespace engine
