#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are cached and recomputed on demand; every change is queued so that systems that
// mirror transforms (physics) can sync before their next query.

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Transform : public Component {
public:
    ~Transform() override;

    // Local values.
    Vec3 localPosition() const { return localPosition_; }
    Quaternion localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quaternion r);
    void SetLocalScale(Vec3 s);
    void SetLocalEulerAngles(Vec3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

    // World values.
    Vec3 position() const;
    Quaternion rotation() const;
    Vec3 lossyScale() const;
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetPosition(Vec3 p);
    void SetRotation(Quaternion r);
    void SetEulerAngles(Vec3 deg) { SetRotation(Quaternion::Euler(deg)); }
    void SetPositionAndRotation(Vec3 p, Quaternion r);
    void Translate(Vec3 delta) { SetPosition(position() + delta); }
    void Rotate(Vec3 eulerDeg) { SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDeg)); }

    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 TransformVector(Vec3 v) const { return localToWorldMatrix().MultiplyVector(v); }
    Vec3 InverseTransformPoint(Vec3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }

    // Hierarchy.
    Transform* parent() const { return parent_; }
    Transform* root();
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    // Direct child by name, or a path "a/b/c" of names.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;  // true for itself too
    void DetachChildren();

    // Set whenever the transform or an ancestor changes; cleared by whoever reads it.
    bool hasChanged = false;

    // Transforms changed since the last drain, each once (entries may be null after a destroy).
    static void DrainChanged(std::vector<Transform*>& out);

protected:
    // Lets derived transforms (UI rects) react to hierarchy changes.
    virtual void OnParentChanged() {}

private:
    friend class GameObject;
    friend class ObjectLifetime;
    friend class TransformCopy;
    void MarkDirty();
    void AttachTo(Transform* parent, int index);

    Vec3 localPosition_;
    Quaternion localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable Mat4 world_;
    mutable bool worldDirty_ = true;
    int32_t changedIndex_ = -1;  // slot in the changed queue
};

}  // namespace engine
