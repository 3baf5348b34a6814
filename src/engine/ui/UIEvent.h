#pragma once
// The events of UI controls: listeners added by code, plus calls wired by designers in content
// (a button's "onClick"). Invoke runs the code listeners, then the designer calls, which get the
// event's argument when it is a bool, int, float or text.

#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/Event.h"
#include "engine/core/PersistentEvent.h"

namespace engine::ui {

template <typename... Args>
class UIEvent {
public:
    using Handler = typename Event<Args...>::Handler;

    UIEvent& operator+=(Handler h) {
        listeners_ += std::move(h);
        return *this;
    }
    UIEvent& operator-=(const Handler& h) {
        listeners_ -= h;
        return *this;
    }
    void AddListener(const void* owner, std::function<void(Args...)> f) { listeners_ += Handler(owner, std::move(f)); }
    void RemoveListener(const void* owner) {
        while (listeners_.Unsubscribe(HandlerKey(owner))) {
        }
    }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.Count() + persistent_.size(); }
    PersistentEvent& persistent() { return persistent_; }

    void Invoke(Args... args) {
        listeners_.Invoke(args...);
        if (persistent_.size() == 0) return;
        persistent_.Invoke(ToArg(args...));
    }

    void Fields(FieldVisitor& v) { persistent_.Fields(v); }

private:
    static MethodArg ToArg() { return {}; }
    template <typename A>
    static MethodArg ToArg(const A& a) {
        using T = std::remove_cvref_t<A>;
        if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                      std::is_same_v<T, std::string>)
            return MethodArg{a};
        else
            return {};
    }

    Event<Args...> listeners_;
    PersistentEvent persistent_;
};

}  // namespace engine::ui
