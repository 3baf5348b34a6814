#pragma once
// Ref<T>: a weak handle to an engine object (or to an interface an object implements). It reads as
// none once its target has been destroyed, so holders never touch freed memory.

#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.get());
    }

    T* get() const { return (handle_ && handle_->object) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // True when it was set to an object that has since been destroyed.
    bool IsDangling() const { return handle_ && !handle_->object; }
    void Reset(T* target = nullptr) {
        ptr_ = target;
        if (!target) {
            handle_.reset();
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            handle_ = static_cast<const Object*>(target)->Handle();
        } else {
            auto* obj = dynamic_cast<const Object*>(target);
            handle_ = obj ? obj->Handle() : nullptr;
            if (!obj) ptr_ = nullptr;
        }
    }

private:
    std::shared_ptr<detail::ObjectHandle> handle_;
    T* ptr_ = nullptr;
};

// Alive test for raw pointers or refs: a destroyed object reads as not alive.
template <class T>
bool IsAlive(const Ref<T>& r) {
    return static_cast<bool>(r);
}

}  // namespace engine
