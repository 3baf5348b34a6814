/*
 * Both tweens read and write the renderer through a captured raw pointer, so SetTarget has to name
 * that same renderer for the tween to end with it.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/SpriteRenderer.h"

namespace engine::render {

tween::Tween TweenColor(SpriteRenderer& renderer, Color end, float duration) {
    SpriteRenderer* r = &renderer;
    return tween::To([r] { return r->color(); }, [r](Color c) { r->SetColor(c); }, end, duration).SetTarget(r);
}

tween::Tween TweenAlpha(SpriteRenderer& renderer, float end, float duration) {
    SpriteRenderer* r = &renderer;
    // Each step re-reads the current colour and replaces only its alpha, so red, green and blue
    // set meanwhile are kept.
    return tween::To([r] { return r->color().a; }, [r](float a) { r->SetColor(r->color().WithAlpha(a)); }, end, duration)
        .SetTarget(r);
}

}  // namespace engine::render
