#pragma once
// Draws one sprite at its object's transform, tinted by its colour (alpha included), mirrored
// about the pivot by flip X/Y, with the flash and scroll effects of its material parameters.

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class SpriteRenderer final : public Renderer {
public:
    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* s) { sprite_.Reset(s); }
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }

    // The sprite's box in world space (the object's position when there is no sprite).
    Bounds bounds() const override;

    void Fields(FieldVisitor& v) override;
    Bounds PrepareBounds() override;
    void Draw(DrawContext& context) override;

private:
    Bounds BoundsFor(const Mat4& world, const Sprite* sprite) const;
    // What PrepareBounds found, for the Draw that follows it.
    const Mat4* preparedMatrix_ = nullptr;
    Sprite* preparedSprite_ = nullptr;

    Ref<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
};

}  // namespace engine::render
