/*
 * Answers transform and tag queries from the owning game object, so gameObject_ must be set before
 * these calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view t) const { return gameObject_->CompareTag(t); }

}  // namespace engine
