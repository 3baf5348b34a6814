#pragma once
// Tweens of a sprite renderer's colour and alpha; the renderer is the target, so they die with it
// and tween::Kill(&renderer) stops them.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::render {

class SpriteRenderer;

tween::Tween TweenColor(SpriteRenderer& renderer, Color end, float duration);
tween::Tween TweenAlpha(SpriteRenderer& renderer, float end, float duration);

}  // namespace engine::render
