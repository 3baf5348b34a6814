/*
 * Keeps a graphic's mesh in step with its colour, rect and canvas scale, and lists the graphic in
 * its RectTransform's parts from Awake to OnDestroy. Setters only raise dirty_; the next read of
 * mesh() does the work, clearing the old mesh, letting OnPopulateMesh fill it and passing the
 * result to the object's modifiers.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void Graphic::SetColor(Color c) {
    if (c == color_) return;
    color_ = c;
    dirty_ = true;
}

RectTransform& Graphic::rectTransform() const { return RequireRect(gameObject()); }

Canvas* Graphic::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        RectTransform* r = RectTransform::Of(t);
        Canvas* c = r ? r->parts().canvas : nullptr;
        if (c && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

float Graphic::CanvasScale() const {
    Canvas* c = canvas();
    return c ? c->rootCanvas()->scaleFactor() : 1.0f;
}

const UIMesh& Graphic::mesh() {
    Rect r = rectTransform().rect();
    float scale = CanvasScale();
    if (dirty_ || r != builtRect_ || scale != builtScale_) {
        // The state is recorded before the mesh is built, so a SetVerticesDirty() call made during
        // the build is kept for the next read.
        builtRect_ = r;
        builtScale_ = scale;
        dirty_ = false;
        mesh_.Clear();
        OnPopulateMesh(mesh_);
        for (IMeshModifier* m : GetComponents<IMeshModifier>()) {
            // A modifier that is not a Behaviour has no enabled flag, so it runs each time.
            auto* b = dynamic_cast<Behaviour*>(m);
            if (!b || b->enabled()) m->ModifyMesh(mesh_);
        }
    }
    return mesh_;
}

void Graphic::OnPopulateMesh(UIMesh& mesh) { mesh.AddRect(rectTransform().rect(), 0, 0, 1, 1, color_); }

Vec2 Graphic::preferredSize() const { return rectTransform().rect().size(); }

render::Texture* Graphic::WhiteTexture() {
    // Never freed: it may outlive the renderer at exit.
    static render::Texture* white = new render::Texture(render::PixelImage(1, 1, render::Color32{255, 255, 255, 255}), "UI White");
    return white;
}

void Graphic::Awake() { RequireRect(gameObject()).parts().graphics.push_back(this); }

void Graphic::OnDestroy() {
    if (RectTransform* r = RectTransform::Of(&transform())) std::erase(r->parts().graphics, this);
}

void Graphic::Fields(FieldVisitor& v) {
    // The tint is not among the fields; it stays a runtime value.
    Behaviour::Fields(v);
    v.Field("color", color_);
    v.Field("raycastTarget", raycastTarget_);
    v.Field("material", material_);
}

}  // namespace engine::ui
