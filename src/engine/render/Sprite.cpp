/*
 * Works out a sprite's local box and texture coordinates once, at construction, so that drawing
 * only reads them.
 */
#include "engine/render/Sprite.h"

#include "engine/core/TypeRegistry.h"

namespace engine::render {

WOODHEW_TYPE(Sprite, "Engine.Rendering.Sprite") {}

// A pixelsPerUnit of zero or less becomes 100, which keeps size() from dividing by zero.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, std::string name)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit > 0 ? pixelsPerUnit : 100) {
    SetName(std::move(name));
    Vec2 s = size();
    // A 200 by 100 pixel rect at 100 pixels per unit with a centred pivot is 2 by 1 units, so the
    // box starts at (-1, -0.5).
    localRect_ = {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    // Without a texture, or with a zero side, the coordinates keep their 0 to 1 defaults.
    if (texture_ && texture_->width() > 0 && texture_->height() > 0) {
        float w = static_cast<float>(texture_->width()), h = static_cast<float>(texture_->height());
        u0_ = rect_.x / w;
        u1_ = (rect_.x + rect_.width) / w;
        v0_ = rect_.y / h;
        v1_ = (rect_.y + rect_.height) / h;
    }
}

std::unique_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Vec2 pivot, float pixelsPerUnit, std::string name) {
    // The size must be read before the next line moves the texture pointer away.
    Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f, texture ? static_cast<float>(texture->height()) : 0.0f};
    return std::make_unique<Sprite>(std::move(texture), r, pivot, pixelsPerUnit, std::move(name));
}

Bounds Sprite::bounds() const {
    Rect r = localRect();
    return {Vec3{r.center().x, r.center().y, 0}, Vec3{r.width / 2, r.height / 2, 0}};
}

}  // namespace engine::render
