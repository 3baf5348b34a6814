#pragma once
// A graphic whose quads another component supplies (the bitmap-font text builds one quad per
// glyph): one texture, quads in local canvas units, each quad's colour multiplied by the
// graphic's colour.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class MeshGraphic : public Graphic {
public:
    render::Texture* texture() const { return texture_.get(); }
    void SetTexture(render::Texture* t);
    const std::vector<UIQuad>& quads() const { return quads_; }
    void SetQuads(std::vector<UIQuad> quads);
    // A quad of the texture's pixel rect (x, y from its top-left) at a local rect.
    void AddQuad(const Rect& local, const Rect& texturePixels, Color color = Color::White());
    void ClearQuads();
    // The box around all quads: what a layout sees.
    Vec2 preferredSize() const override;

protected:
    void OnPopulateMesh(UIMesh& mesh) override;

private:
    Ref<render::Texture> texture_;
    std::vector<UIQuad> quads_;
};

}  // namespace engine::ui
