/*
 * Draws a texture as one quad over the rect, with the uv rect choosing the part shown.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Fields.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

WOODHEW_TYPE(RawImage, "Engine.UI.RawImage") {}

void RawImage::SetTexture(render::Texture* t) {
    if (texture_.get() == t) return;
    texture_.Reset(t);
    SetVerticesDirty();
}

void RawImage::SetUvRect(Rect r) {
    uvRect_ = r;
    SetVerticesDirty();
}

// The pixel size of the part shown: a 200 by 100 texture with a uv rect 0.5 wide and 1 high gives
// 100 by 100.
Vec2 RawImage::preferredSize() const {
    render::Texture* t = texture_.get();
    return t ? Vec2{t->width() * uvRect_.width, t->height() * uvRect_.height} : Vec2{};
}

void RawImage::SetNativeSize() {
    // Without a texture the rect keeps its size instead of collapsing to zero.
    if (!texture_) return;
    Vec2 size = preferredSize();
    rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
    rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
}

// A uv rect with y = 0 and height 0.25, the bottom quarter, is passed on as 0.75 to 1 counted from
// the top.
void RawImage::OnPopulateMesh(UIMesh& mesh) {
    mesh.texture = texture_.get();
    // Texture rows run top to bottom; the uv rect's y runs bottom to top.
    mesh.AddRect(rectTransform().rect(), uvRect_.x, 1 - uvRect_.yMax(), uvRect_.xMax(), 1 - uvRect_.y, color_);
}

void RawImage::Fields(FieldVisitor& v) {
    Graphic::Fields(v);
    v.Field("texture", texture_);
    v.Field("uvRect", uvRect_);
}

}  // namespace engine::ui
