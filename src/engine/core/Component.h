#pragma once
// A component lives on one game object. Behaviours (Behaviour.h) add the enabled flag and the
// engine's callbacks; plain components (Transform) have neither.

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;

class ContentCheck;

class Component : public Object {
public:
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    // Designer fields; a derived class calls its base's Fields first.
    virtual void Fields(FieldVisitor& v) {}
    // Runs after the fields were loaded from content or copied from a template, before Awake.
    virtual void OnAfterDeserialize() {}
    // Only under the content checker, once the file's fields are read: faults of designer data
    // that the field types alone cannot tell.
    virtual void CheckContent(ContentCheck& check) const {}

    // Lookups on the same object and its hierarchy (see GameObject for the full set).
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponents() const;

    const std::string& tag() const;
    bool CompareTag(std::string_view t) const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class ObjectLifetime;
    GameObject* gameObject_ = nullptr;
};

}  // namespace engine
