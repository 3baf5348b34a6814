#pragma once
// A sprite on a UI rect: stretched (optionally keeping its aspect), nine-sliced by a border,
// or filled to an amount horizontally, vertically or radially (90, 180 or 360 degrees) from an
// origin. Without a sprite it is a plain colour.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

// Widths of a sprite's unstretched edges for slicing, in sprite pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool operator==(const SpriteBorder&) const = default;
    void Fields(FieldVisitor& v);
};

class Image : public Graphic {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
    // Origins by method: Horizontal Left/Right; Vertical Bottom/Top; Radial90 BottomLeft, TopLeft,
    // TopRight, BottomRight; Radial180 Bottom, Left, Top, Right; Radial360 Bottom, Right, Top, Left.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };

    render::Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(render::Sprite* s);
    // Shown instead of the sprite while set (sprite-swap transitions).
    render::Sprite* overrideSprite() const { return overrideSprite_.get(); }
    void SetOverrideSprite(render::Sprite* s);
    render::Sprite* activeSprite() const { return overrideSprite_ ? overrideSprite_.get() : sprite_.get(); }

    Type type() const { return type_; }
    void SetType(Type t);
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on);
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    SpriteBorder border() const { return border_; }
    void SetBorder(SpriteBorder b);

    // Sizes the rect to the sprite's pixels (at the canvas's reference pixels per unit).
    void SetNativeSize();
    Vec2 preferredSize() const override;
    render::Texture* mainTexture() const;

    void Fields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    float PixelsPerUnit() const;
    void Simple(UIMesh& mesh, Rect r) const;
    void Sliced(UIMesh& mesh, Rect r) const;
    void Filled(UIMesh& mesh, Rect r) const;
    void Radial(UIMesh& mesh, Rect r) const;

    Ref<render::Sprite> sprite_;
    Ref<render::Sprite> overrideSprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    int fillOrigin_ = 0;
    SpriteBorder border_;
};

}  // namespace engine::ui
