#pragma once
// Event<Args...>: a multicast event whose handlers compare equal the way the game expects of its
// delegates, so that a handler can be removed by naming it again:
//
//   valueChanged += {this, &Counter::OnValueChanged};   // object and method
//   valueChanged += {this, [this](int v) { ... }};       // a function keyed by its owner
//   valueChanged -= {this, &Counter::OnValueChanged};   // removes the latest equal subscription
//   valueChanged.Invoke(3);
//
// Handlers run in the order they subscribed. While the event is raised, handlers may subscribe and
// unsubscribe: a new handler first runs at the next raise, a removed one is not called any more,
// not even later in the same raise. An exception from a handler is logged and the others still run.

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

// What makes two handlers equal: the same object and method, the same free function, or the same
// owner and tag for a function given with a key.
class HandlerKey {
public:
    HandlerKey() = default;
    explicit HandlerKey(const void* owner, std::uintptr_t tag = 0) : object_(owner) {
        std::memcpy(bytes_, &tag, sizeof tag);
    }

    template <typename M>
        requires std::is_member_function_pointer_v<M>
    static HandlerKey Method(const void* object, M method) {
        return Callable(object, method);
    }

    template <typename R, typename... P>
    static HandlerKey Function(R (*function)(P...)) {
        return Callable(nullptr, function);
    }

    bool operator==(const HandlerKey& o) const {
        bool sameType = type_ == o.type_ || (type_ && o.type_ && *type_ == *o.type_);
        return sameType && object_ == o.object_ && std::memcmp(bytes_, o.bytes_, sizeof bytes_) == 0;
    }

private:
    // Member-function pointers compare by their bytes (and type): they have no order and no hash.
    template <typename C>
    static HandlerKey Callable(const void* object, C callable) {
        static_assert(sizeof(C) <= sizeof(bytes_), "HandlerKey: unexpected size of a method pointer");
        HandlerKey key;
        key.object_ = object;
        key.type_ = &typeid(C);
        std::memcpy(key.bytes_, &callable, sizeof callable);
        return key;
    }

    const void* object_ = nullptr;
    const std::type_info* type_ = nullptr;  // of the method or function pointer; none for an owner key
    unsigned char bytes_[2 * sizeof(void*)] = {};
};

template <typename... Args>
class EventHandler {
public:
    using Function = std::function<void(Args...)>;

    // A method of an object; the object must outlive the subscription.
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M> && std::invocable<M, T*, Args...>
    EventHandler(T* object, M method)
        : key_(HandlerKey::Method(object, method)),
          function_([object, method](Args... args) { std::invoke(method, object, std::forward<Args>(args)...); }) {}

    // A free function, which is its own key.
    EventHandler(void (*function)(Args...)) : key_(HandlerKey::Function(function)), function_(function) {}

    // Any function, identified by its owner (and a tag when one owner subscribes several).
    EventHandler(const void* owner, Function function) : key_(owner), function_(std::move(function)) {}
    EventHandler(HandlerKey key, Function function) : key_(key), function_(std::move(function)) {}

    bool operator==(const EventHandler& o) const { return key_ == o.key_; }
    const HandlerKey& Key() const { return key_; }
    const Function& Call() const { return function_; }

private:
    HandlerKey key_;
    Function function_;
};

template <typename... Args>
class Event {
public:
    using Handler = EventHandler<Args...>;

    // Subscribing.
    void Subscribe(Handler handler) {
        entries_.push_back(Entry{std::move(handler), false});
        ++count_;
    }
    // Removes the latest subscription equal to handler; false when there is none.
    bool Unsubscribe(const Handler& handler) { return Unsubscribe(handler.Key()); }
    bool Unsubscribe(const HandlerKey& key) {
        for (size_t i = entries_.size(); i-- > 0;) {
            Entry& e = entries_[i];
            if (e.removed || !(e.handler.Key() == key)) continue;
            Remove(i);
            return true;
        }
        return false;
    }
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    void Subscribe(T* object, M method) {
        Subscribe(Handler(object, method));
    }
    template <typename T, typename M>
        requires std::is_member_function_pointer_v<M>
    bool Unsubscribe(T* object, M method) {
        return Unsubscribe(HandlerKey::Method(object, method));
    }
    Event& operator+=(Handler handler) {
        Subscribe(std::move(handler));
        return *this;
    }
    Event& operator-=(const Handler& handler) {
        Unsubscribe(handler);
        return *this;
    }
    void Clear() {
        if (raising_ > 0) {
            for (auto& e : entries_) e.removed = true;
            compactPending_ = !entries_.empty();
        } else {
            entries_.clear();
        }
        count_ = 0;
    }

    // Raising.
    void Invoke(Args... args) {
        struct Guard {
            Event& event;
            ~Guard() {
                if (--event.raising_ == 0 && event.compactPending_) event.Compact();
            }
        } guard{*this};
        ++raising_;
        // Only the handlers present when the raise began; entries_ is a deque, so handlers added
        // meanwhile leave these entries where they are, and removed ones are only marked.
        const size_t n = entries_.size();
        for (size_t i = 0; i < n; ++i) {
            const Entry& e = entries_[i];
            if (e.removed) continue;
            try {
                e.handler.Call()(args...);
            } catch (const std::exception& ex) {
                Log::Error(std::string("Event handler failed: ") + ex.what());
            } catch (...) {
                Log::Error("Event handler failed with an unknown exception");
            }
        }
    }

    // Queries.
    size_t Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

private:
    struct Entry {
        Handler handler;
        bool removed;
    };

    void Remove(size_t i) {
        --count_;
        if (raising_ > 0) {
            entries_[i].removed = true;
            compactPending_ = true;
        } else {
            entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
        compactPending_ = false;
    }

    std::deque<Entry> entries_;
    size_t count_ = 0;
    int raising_ = 0;
    bool compactPending_ = false;
};

}  // namespace engine
