#pragma once
// A texture on a UI rect as it is — a video frame, a camera's target — with a rect of texture
// coordinates (x, y from the bottom-left, fractions of the texture).

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
public:
    render::Texture* texture() const { return texture_.get(); }
    void SetTexture(render::Texture* t);
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect r);
    void SetNativeSize();
    Vec2 preferredSize() const override;

    void Fields(FieldVisitor& v) override;

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    Ref<render::Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
