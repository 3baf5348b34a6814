/*
 * Stores local values as the source of truth and rebuilds the world matrix from them when it is
 * read. Local setters and SetParent end in MarkDirty, which invalidates the subtree and puts each
 * transform into one shared queue that DrainChanged empties. World setters convert their argument
 * into the parent's space and then use the local setters. A transform without a parent is ordered
 * by its scene's root list, so reparenting maintains that list and the scene pointers too.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectLifetime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// Never destroyed: transforms freed during static destruction still unlink themselves safely.
std::vector<Transform*>& ChangedQueue() {
    static auto* queue = new std::vector<Transform*>();
    return *queue;
}
}  // namespace

// Blanks the queue slot instead of erasing it, because erasing would shift later entries away from
// the indices stored in their own changedIndex_.
Transform::~Transform() {
    if (changedIndex_ >= 0) {
        auto& q = ChangedQueue();
        if (static_cast<size_t>(changedIndex_) < q.size() && q[static_cast<size_t>(changedIndex_)] == this)
            q[static_cast<size_t>(changedIndex_)] = nullptr;
    }
}

// Appends to out without clearing it. Resetting changedIndex_ lets a transform be queued again by
// its next change.
void Transform::DrainChanged(std::vector<Transform*>& out) {
    auto& q = ChangedQueue();
    for (Transform* t : q) {
        if (!t) continue;
        t->changedIndex_ = -1;
        out.push_back(t);
    }
    q.clear();
}

void Transform::MarkDirty() {
    // This transform and every descendant: world values recomputed on demand, each queued once.
    auto& q = ChangedQueue();
    auto mark = [&q](Transform* t) {
        t->worldDirty_ = true;
        t->hasChanged = true;
        if (t->changedIndex_ < 0) {
            t->changedIndex_ = static_cast<int32_t>(q.size());
            q.push_back(t);
        }
    };
    mark(this);
    if (children_.empty()) return;
    // Kept between calls (and never destroyed: objects freed at exit still come here) so that
    // moving an object with children allocates nothing; marking calls out to nothing, so it is
    // never re-entered.
    static auto& stack = *new std::vector<Transform*>();
    stack.assign(children_.begin(), children_.end());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        // Both flags are needed: a drained transform may still be dirty but must be queued again,
        // and one whose matrix was read may still be queued but must be made dirty again.
        if (t->worldDirty_ && t->changedIndex_ >= 0) continue;  // its subtree is already marked
        mark(t);
        for (Transform* c : t->children_) stack.push_back(c);
    }
}

// The recursion stops at the first ancestor whose cache is valid, and refreshes the dirty ones it
// passes through.
const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

void Transform::SetLocalPosition(Vec3 p) {
    if (!math::IsFinite(p)) {
        Log::Warning("Ignored a non-finite position for '" + gameObject().name() + "'");
        return;
    }
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(Quaternion r) {
    localRotation_ = r;
    MarkDirty();
}

void Transform::SetLocalScale(Vec3 s) {
    if (!math::IsFinite(s)) {
        Log::Warning("Ignored a non-finite scale for '" + gameObject().name() + "'");
        return;
    }
    localScale_ = s;
    MarkDirty();
}

Vec3 Transform::position() const { return localToWorldMatrix().Translation(); }

// Composed from the local rotations up to the root, not extracted from the matrix, where scale is
// mixed in. For c under p under r the result is r * p * c.
Quaternion Transform::rotation() const {
    Quaternion q = localRotation_;
    for (Transform* p = parent_; p; p = p->parent_) q = p->localRotation_ * q;
    return q;
}

// A componentwise product that ignores rotation, so it is only an approximation below a rotated
// parent with uneven scale.
Vec3 Transform::lossyScale() const {
    Vec3 s = localScale_;
    for (Transform* p = parent_; p; p = p->parent_) s = Vec3::Scale(s, p->localScale_);
    return s;
}

void Transform::SetPosition(Vec3 p) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

// Solves parent * local = r for local, hence the inverse on the left.
void Transform::SetRotation(Quaternion r) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * r : r);
}

void Transform::SetPositionAndRotation(Vec3 p, Quaternion r) {
    SetPosition(p);
    SetRotation(r);
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// For "a/b" the first pass picks "a" among the direct children and the second picks "b" below it.
// The first match is followed without backtracking, so a "b" that exists only under a second "a"
// is not found. An empty path gives null, not this transform.
Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty() && t) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : t->children_)
            if (c->gameObject().name() == part) {
                next = c;
                break;
            }
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(t == this ? nullptr : t);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& s = parent_->children_;
        return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
    }
    if (Scene* scene = gameObject().scene()) {
        auto& r = scene->roots_;
        return static_cast<int>(std::find(r.begin(), r.end(), &gameObject()) - r.begin());
    }
    return 0;
}

// The item is removed before the index is clamped, so index is its final position: moving A to 2
// in A, B, C leaves B, C and then gives B, C, A.
void Transform::SetSiblingIndex(int index) {
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (parent_) move(parent_->children_, this);
    else if (Scene* scene = gameObject().scene()) move(scene->roots_, &gameObject());
    OnParentChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

void Transform::DetachChildren() {
    // A copy, because each SetParent call erases the child from children_.
    auto kids = children_;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

// Changes only the parent link and the child lists; root lists, dirty marks and callbacks are left
// to the caller. A negative or too large index appends.
void Transform::AttachTo(Transform* parent, int index) {
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        auto& s = parent_->children_;
        if (index < 0 || index > static_cast<int>(s.size())) s.push_back(this);
        else s.insert(s.begin() + index, this);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    GameObject& g = gameObject();
    // Such a link would close a loop, and every walk up parent_ through it would never end.
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("Cannot parent '" + g.name() + "' under its own descendant '" + parent->gameObject().name() + "'");
        return;
    }
    if (g.IsTemplate() != (parent ? parent->gameObject().IsTemplate() : g.IsTemplate())) {
        Log::Error("Cannot move '" + g.name() + "' between a template and a scene");
        return;
    }
    // Read before AttachTo, since afterwards these would be computed through the new parent.
    Vec3 worldPos = position();
    Quaternion worldRot = rotation();
    Vec3 worldScale = lossyScale();

    Scene* oldScene = g.scene_;
    if (!parent_ && oldScene) std::erase(oldScene->roots_, &g);
    AttachTo(parent, -1);
    Scene* newScene = parent ? parent->gameObject().scene_ : oldScene;
    if (!parent && newScene) newScene->roots_.push_back(&g);
    if (newScene != oldScene) {
        g.VisitTree(true, [&](const GameObject& each) {
            const_cast<GameObject&>(each).scene_ = newScene;
            return true;
        });
    }
    if (worldPositionStays) {
        if (parent) {
            localPosition_ = parent->InverseTransformPoint(worldPos);
            localRotation_ = parent->rotation().Inverse() * worldRot;
            Vec3 ps = parent->lossyScale();
            // World scale 3 under parent scale 2 becomes local 1.5. When the parent's axis is
            // nearly zero, the world value is used undivided.
            auto div = [](float a, float b) { return std::abs(b) > 1e-12f ? a / b : a; };
            localScale_ = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
        } else {
            localPosition_ = worldPos;
            localRotation_ = worldRot;
            localScale_ = worldScale;
        }
    }
    // The fields above are written without the setters, and even unchanged local values mean a new
    // world placement under another parent.
    MarkDirty();
    OnParentChanged();
    if (!g.IsTemplate() && !ObjectLifetime::Get().Building()) ObjectLifetime::Get().RefreshTree(g);
}

}  // namespace engine
