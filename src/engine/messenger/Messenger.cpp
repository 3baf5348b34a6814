/*
 * Keeps one list of type-erased handlers per message type and calls them in the order they were
 * added. Each subscription shares an `alive` flag with the snapshots Deliver takes, and the
 * removing methods clear it, so a running delivery sees a removal although it no longer reads the
 * list. Subscriptions of vanished owners are dropped when their type is next added to or
 * delivered.
 */
#include "engine/messenger/Messenger.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

Messenger& Messenger::Default() {
    static Messenger instance;
    return instance;
}

// Gone means that the handle has expired, or that it still exists but points to no object. A
// subscription without an owner is never gone.
bool Messenger::OwnerGone(const Subscription& s) {
    if (!s.hasOwner) return false;
    auto h = s.owner.lock();
    return !h || !h->object;
}

Messenger::Token Messenger::Add(std::type_index type, const Object* owner, std::function<void(const void*)> call) {
    Subscription s{next_++, {}, owner != nullptr, std::make_shared<bool>(true), std::move(call)};
    if (owner) s.owner = owner->Handle();
    auto& list = subscriptions_[type];
    std::erase_if(list, OwnerGone);
    list.push_back(std::move(s));
    return list.back().token;
}

bool Messenger::Unsubscribe(Token token) {
    // A token does not tell its message type, so the lists are searched in turn. One counter
    // numbers all types, so the first match is the only one.
    for (auto& [type, list] : subscriptions_) {
        auto it = std::find_if(list.begin(), list.end(), [&](const Subscription& s) { return s.token == token; });
        if (it != list.end()) {
            *it->alive = false;
            list.erase(it);
            return true;
        }
    }
    return false;
}

void Messenger::UnsubscribeAll(const Object* owner) {
    if (!owner) return;
    for (auto& [type, list] : subscriptions_) {
        std::erase_if(list, [&](const Subscription& s) {
            // Ownerless subscriptions and those with an expired handle do not match here.
            auto h = s.owner.lock();
            bool mine = s.hasOwner && h && h->object == owner;
            if (mine) *s.alive = false;
            return mine;
        });
    }
}

void Messenger::Deliver(std::type_index type, const void* message) {
    auto it = subscriptions_.find(type);
    if (it == subscriptions_.end()) return;
    std::erase_if(it->second, OwnerGone);
    // Snapshot: handlers may change the list while this runs.
    std::vector<std::pair<std::shared_ptr<bool>, std::function<void(const void*)>>> snapshot;
    // The copied function keeps a handler's captures alive even if it unsubscribes itself while
    // running. The map is not read after this loop, so a handler may add a type and rehash it.
    for (auto& s : it->second) snapshot.emplace_back(s.alive, s.call);
    for (auto& [alive, call] : snapshot) {
        if (!*alive) continue;
        try {
            call(message);
        } catch (const std::exception& e) {
            // One failing handler does not keep the message from the rest.
            Log::Error("Exception in a handler of " + TypeRegistry::DisplayName(type) + ": " + e.what());
        }
    }
}

// Being const, this skips dead subscriptions without erasing them.
size_t Messenger::Count(std::type_index type) const {
    auto it = subscriptions_.find(type);
    if (it == subscriptions_.end()) return 0;
    size_t n = 0;
    for (auto& s : it->second)
        if (!OwnerGone(s)) ++n;
    return n;
}

void Messenger::Clear() {
    for (auto& [type, list] : subscriptions_)
        for (auto& s : list) *s.alive = false;
    subscriptions_.clear();
}

}  // namespace engine
