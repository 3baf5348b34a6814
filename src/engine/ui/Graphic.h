#pragma once
// The base of everything a canvas draws: a colour, a mesh built from the rect (rebuilt only when
// something changed), whether it catches pointers, and a tint that selectables' transitions
// apply on top of the colour without rebuilding the mesh.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialAsset.h"
#include "engine/ui/UIMesh.h"

namespace engine::render {
class Texture;
}

namespace engine::ui {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color c);
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // A shared material: its "_T"/"_FlashColor" flash and "_SpeedY" scroll draw as on sprites;
    // none draws plainly.
    render::MaterialAsset* material() const { return material_.get(); }
    void SetMaterial(render::MaterialAsset* m) { material_.Reset(m); }

    RectTransform& rectTransform() const;
    // The nearest enabled canvas above (or on) this object.
    Canvas* canvas() const;

    // The mesh, rebuilt when marked dirty, when the rect changed or when the canvas scale changed;
    // the object's mesh modifiers run on it after each rebuild.
    const UIMesh& mesh();
    void SetVerticesDirty() { dirty_ = true; }

    // Pointer hits inside the rect count unless a graphic narrows them.
    virtual bool IsRaycastLocationValid(Vec2 screenPoint) const { return true; }
    // Size a layout gives it when it controls the child's size; the current rect by default.
    virtual Vec2 preferredSize() const;

    // A 1x1 white texture for untextured graphics.
    static render::Texture* WhiteTexture();

    void Fields(FieldVisitor& v) override;
    void OnAfterDeserialize() override { dirty_ = true; }
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override { dirty_ = true; }

protected:
    virtual void OnPopulateMesh(UIMesh& mesh);
    // The scale of the root canvas, so that texts can render at screen resolution.
    float CanvasScale() const;

    Color color_ = Color::White();

private:
    Color tint_ = Color::White();
    Ref<render::MaterialAsset> material_;
    bool raycastTarget_ = true;
    bool dirty_ = true;
    Rect builtRect_;
    float builtScale_ = 0;
    UIMesh mesh_;
};

}  // namespace engine::ui
