/*
 * Gives each object a number from an atomic counter and a handle that points back until
 * destruction, and finds its registered type from its dynamic type.
 */
#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/TypeRegistry.h"

namespace engine {
namespace {
// Counting starts at 1, so the first object does not get 0.
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : instanceId_(nextInstanceId++), handle_(std::make_shared<detail::ObjectHandle>()) {
    handle_->object = this;
}

Object::~Object() { handle_->object = nullptr; }

const TypeInfo* Object::Type() const { return TypeRegistry::Find(std::type_index(typeid(*this))); }

std::string Object::TypeName() const {
    if (auto* t = TypeRegistry::Find(std::type_index(typeid(*this)))) return t->fullName;
    return TypeRegistry::DisplayName(std::type_index(typeid(*this)));
}

}  // namespace engine
