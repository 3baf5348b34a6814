#pragma once
// A sprite mask: its sprite's shape (pixels above the alpha cutoff) cuts the renderers whose mask
// interaction asks for it — visible only inside the masks, or only outside them (a screen wipe is
// a cover drawn outside a shrinking mask).

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class SpriteMask final : public Behaviour {
public:
    ~SpriteMask() override;

    Sprite* sprite() const { return sprite_.get(); }
    void SetSprite(Sprite* s) { sprite_.Reset(s); }
    float alphaCutoff() const { return alphaCutoff_; }
    void SetAlphaCutoff(float c) { alphaCutoff_ = c; }
    Bounds bounds() const;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Engine side: the enabled masks, and their shape drawn white into a mask target.
    static const std::vector<SpriteMask*>& All();
    void DrawShape(DrawContext& context) const;

private:
    void Unregister();
    Ref<Sprite> sprite_;
    float alphaCutoff_ = 0.2f;
    bool registered_ = false;
};

}  // namespace engine::render
