#pragma once
// A sprite: a rectangle of a texture with a pivot and a scale (pixels per world unit).
// The rect is in texture pixels from the image's top-left corner; the pivot is a fraction of the
// rect from its bottom-left corner ((0.5, 0.5) is the centre), as designers set it.

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Texture.h"

namespace engine::render {

class Sprite final : public Object {
public:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100,
           std::string name = "Sprite");
    // A sprite of a whole texture.
    static std::unique_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100, std::string name = "Sprite");

    Texture* texture() const { return texture_.get(); }
    const std::shared_ptr<Texture>& sharedTexture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units and the local box around the pivot.
    Vec2 size() const { return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_}; }
    Bounds bounds() const;
    // Local corners (left, bottom, right, top) in world units relative to the pivot.
    const Rect& localRect() const { return localRect_; }
    // Texture coordinates: u from left to right, v from top (v0) to bottom (v1).
    float u0() const { return u0_; }
    float u1() const { return u1_; }
    float v0() const { return v0_; }
    float v1() const { return v1_; }

private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    float u0_ = 0, u1_ = 1, v0_ = 0, v1_ = 1;
    Rect localRect_;
};

}  // namespace engine::render
