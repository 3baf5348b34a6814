#pragma once
// Helpers over a transform's subtree: destroying its children and measuring what it shows.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

namespace QTools::Modules::Utils {

class TransformUtils {
public:
    // Asks for every child object to be destroyed; they go at the end of the frame, so until then
    // they are still there (and counted).
    static void DestroyChildren(engine::Transform& transform);

    // The box around the world bounds of every renderer on the object and its active descendants;
    // a zero box at the origin when there is none.
    static engine::Bounds GetBounds(const engine::Transform& transform);

    // The centre of the box spanned by the renderers' (colliders') world bounds on the object and
    // its active descendants; (0, 0, 0) when there is none.
    static engine::Vec3 GetCenterWorldPointByRenderers(const engine::Transform& transform);
    static engine::Vec3 GetCenterWorldPointByColliders(const engine::Transform& transform);
};

}  // namespace QTools::Modules::Utils
