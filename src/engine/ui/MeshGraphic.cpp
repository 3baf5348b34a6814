/*
 * Stores ready-made quads and copies them, tinted, into the mesh when it is populated. Changes to
 * the texture or the quads mark the vertices dirty.
 */
#include "engine/ui/MeshGraphic.h"

#include <algorithm>

#include "engine/core/TypeRegistry.h"

namespace engine::ui {

WOODHEW_TYPE(MeshGraphic, "Engine.UI.MeshGraphic") {}

void MeshGraphic::SetTexture(render::Texture* t) {
    texture_.Reset(t);
    SetVerticesDirty();
}

void MeshGraphic::SetQuads(std::vector<UIQuad> quads) {
    quads_ = std::move(quads);
    SetVerticesDirty();
}

// Pixels are divided by the size of the texture set at the time of the call, so set the texture
// first; quads already added are not rescaled later. In a texture 256 wide, px.x = 64 gives 0.25.
// Without a texture the divisor is 1.
void MeshGraphic::AddQuad(const Rect& local, const Rect& px, Color color) {
    render::Texture* t = texture_.get();
    float w = t && t->width() > 0 ? static_cast<float>(t->width()) : 1.0f;
    float h = t && t->height() > 0 ? static_cast<float>(t->height()) : 1.0f;
    UIMesh m;
    m.AddRect(local, px.x / w, px.y / h, px.xMax() / w, px.yMax() / h, color);
    quads_.push_back(m.quads.back());
    SetVerticesDirty();
}

void MeshGraphic::ClearQuads() {
    quads_.clear();
    SetVerticesDirty();
}

Vec2 MeshGraphic::preferredSize() const {
    if (quads_.empty()) return {};
    // Starting from a real corner instead of zero keeps the origin out of the box.
    float x0 = quads_[0].p[0].x, x1 = x0, y0 = quads_[0].p[0].y, y1 = y0;
    for (const UIQuad& q : quads_)
        for (Vec2 p : q.p) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
    return {x1 - x0, y1 - y0};
}

void MeshGraphic::OnPopulateMesh(UIMesh& mesh) {
    mesh.texture = texture_.get();
    mesh.quads = quads_;
    // Only the mesh's copy is tinted, so repeated rebuilds do not compound the colour.
    for (UIQuad& q : mesh.quads) q.color = q.color * color_;
}

}  // namespace engine::ui
