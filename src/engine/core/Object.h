#pragma once
// The base of everything the engine owns by identity: game objects, components and data assets.
// Each object has a shared handle that outlives it, so a Ref<T> can tell that its target is gone.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

struct TypeInfo;
class Object;

namespace detail {
struct ObjectHandle {
    Object* object = nullptr;  // null once the object is destroyed
};
}  // namespace detail

class Object {
public:
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    uint64_t InstanceId() const { return instanceId_; }

    // True from the moment Destroy was asked for (the object still exists until the end of the frame).
    bool IsDestroying() const { return destroying_; }
    const std::shared_ptr<detail::ObjectHandle>& Handle() const { return handle_; }

    // The registered type of this object (its most derived registered class); null when unregistered.
    const TypeInfo* Type() const;
    // Full dotted name of the registered type, or the C++ name when unregistered.
    std::string TypeName() const;

protected:
    Object();

private:
    friend class ObjectLifetime;
    std::string name_;
    uint64_t instanceId_;
    bool destroying_ = false;
    std::shared_ptr<detail::ObjectHandle> handle_;
};

}  // namespace engine
