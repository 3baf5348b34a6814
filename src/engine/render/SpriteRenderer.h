#pragma once
// Draws one sprite at its object's transform, tinted by its colour (alpha included), mirrored
// about the pivot by flip X/Y, with the flash and scroll effects of its material parameters.
// Tiled, it repeats the sprite over a box of `size` world units (placed about the pivot as the
// sprite is), from the bottom-left corner, cutting the last row and column; no scroll effect.

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine::render {

enum class SpriteDrawMode { Simple = 0, Tiled = 1 };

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
    SpriteDrawMode drawMode() const { return drawMode_; }
    void SetDrawMode(SpriteDrawMode mode) { drawMode_ = mode; }
    // The tiled box in world units; a side of 0 or less (or not a number) draws nothing.
    Vec2 size() const { return size_; }
    void SetSize(Vec2 size) { size_ = size; }

    // The sprite's box in world space (the object's position when there is no sprite).
    Bounds bounds() const override;

    void Fields(FieldVisitor& v) override;
    Bounds PrepareBounds() override;
    void Draw(DrawContext& context) override;

private:
    Bounds BoundsFor(const Mat4& world, const Sprite* sprite) const;
    // The local box drawn: the sprite's rect, or the tiled box.
    Rect LocalArea(const Sprite& sprite) const;
    void DrawTiled(DrawContext& context, const Sprite& sprite, const Mat4& world, SDL_Texture* texture, SDL_Color color) const;
    // What PrepareBounds found, for the Draw that follows it.
    const Mat4* preparedMatrix_ = nullptr;
    Sprite* preparedSprite_ = nullptr;

    Ref<Sprite> sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    SpriteDrawMode drawMode_ = SpriteDrawMode::Simple;
    Vec2 size_{1, 1};
};

}  // namespace engine::render
