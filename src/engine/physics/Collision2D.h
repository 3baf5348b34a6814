#pragma once
// What a behaviour is told about a collision (OnCollisionEnter2D/Stay/Exit). Seen from the receiver:
// `collider` is the other object's collider, `otherCollider` the receiver's own; contact normals
// point from the other collider towards the receiver; relativeVelocity is the other body's velocity
// minus the receiver's (taken before the step solved the contact, for an enter).

#include <algorithm>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;  // negative while the shapes overlap
};

struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // attached to `collider`, if any
    Rigidbody2D* otherRigidbody = nullptr;  // attached to `otherCollider`, if any
    GameObject* gameObject = nullptr;       // the object of `collider`
    Transform* transform = nullptr;
    Vec2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // empty in an exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // Copies as many contacts as fit; returns how many were copied.
    int GetContacts(std::span<ContactPoint2D> out) const {
        size_t n = std::min(out.size(), contacts.size());
        std::copy_n(contacts.begin(), n, out.begin());
        return static_cast<int>(n);
    }
};

}  // namespace engine
