/*
 * Walks a transform's subtree, either to destroy its children or to merge the world bounds of the
 * components found there into one box. The two centre methods share CenterOf and differ just in
 * the component type they pass, while GetBounds does its own merge and keeps the whole box.
 */
#include "foundation/utils/TransformUtils.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"

namespace QTools::Modules::Utils {

namespace {

// Min and max start at the extremes, so with nothing found their centre is the origin.
template <class T>
engine::Vec3 CenterOf(const engine::Transform& transform) {
    constexpr float kMax = 3.4028235e38f;
    // The corners start inside out, so the first bounds found replace both of them.
    engine::Vec3 mn{kMax, kMax, kMax}, mx{-kMax, -kMax, -kMax};
    for (T* each : transform.gameObject().GetComponentsInChildren<T>()) {
        engine::Bounds b = each->bounds();
        engine::Vec3 lo = b.min(), hi = b.max();
        mn = {std::min(mn.x, lo.x), std::min(mn.y, lo.y), std::min(mn.z, lo.z)};
        mx = {std::max(mx.x, hi.x), std::max(mx.y, hi.y), std::max(mx.z, hi.z)};
    }
    // This is the middle of the span, not the mean of the centres: on x, boxes 0..2 and 4..10 give
    // 5, not 4.
    return (mn + mx) * 0.5f;
}

}  // namespace

void TransformUtils::DestroyChildren(engine::Transform& transform) {
    // The loop runs over a local list, so a change to the transform's own child list cannot
    // disturb it.
    std::vector<engine::Transform*> children = transform.children();
    for (engine::Transform* child : children) engine::Destroy(&child->gameObject());
}

engine::Bounds TransformUtils::GetBounds(const engine::Transform& transform) {
    auto renderers = transform.gameObject().GetComponentsInChildren<engine::render::Renderer>();
    if (renderers.empty()) return {};
    // Starting from a real renderer keeps the origin out of the box; growing a default box would
    // pull it in.
    engine::Bounds box = renderers.front()->bounds();
    for (size_t i = 1; i < renderers.size(); ++i) box.Encapsulate(renderers[i]->bounds());
    return box;
}

engine::Vec3 TransformUtils::GetCenterWorldPointByRenderers(const engine::Transform& transform) {
    return CenterOf<engine::render::Renderer>(transform);
}

engine::Vec3 TransformUtils::GetCenterWorldPointByColliders(const engine::Transform& transform) {
    return CenterOf<engine::Collider2D>(transform);
}

}  // namespace QTools::Modules::Utils
