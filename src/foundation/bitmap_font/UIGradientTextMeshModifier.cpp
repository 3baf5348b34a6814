#include "foundation/bitmap_font/UIGradientTextMeshModifier.h"

#include <algorithm>
#include <limits>

#include "engine/core/TypeRegistry.h"

WOODHEW_TYPE(UIGradientTextMeshModifier, "UIGradientTextMeshModifier") {}

void UIGradientTextMeshModifier::ModifyMesh(engine::ui::UIMesh& mesh) {
    if (mesh.quads.empty()) return;
    float lowest = std::numeric_limits<float>::max();
    float highest = std::numeric_limits<float>::lowest();
    for (const auto& quad : mesh.quads)
        for (const auto& corner : quad.p) {
            lowest = std::min(lowest, corner.y);
            highest = std::max(highest, corner.y);
        }
    // A flat mesh has no height to spread over: every vertex gets 0 rather than a division by zero.
    float range = highest - lowest;
    for (auto& quad : mesh.quads)
        for (int i = 0; i < 4; ++i) {
            float t = range > 0 ? (quad.p[i].y - lowest) / range : 0.0f;
            quad.uv1[i] = engine::Vec4{0, t, 0, 0};
        }
}
