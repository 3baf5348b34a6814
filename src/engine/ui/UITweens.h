#pragma once
// Tweens of UI values on top of the tween library: graphic colour and alpha (images, texts),
// canvas-group alpha, image fill amount, anchored position, anchors and size delta. Each tween's
// target is the component it moves (the rect for rect tweens, like transform tweens), so
// tween::Kill(&rect) stops them and they die with it. Add SetRealTime() to run while paused.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

tween::Tween TweenColor(Graphic& g, Color end, float duration);
tween::Tween TweenAlpha(Graphic& g, float end, float duration);
tween::Tween TweenAlpha(CanvasGroup& group, float end, float duration);
tween::Tween TweenFillAmount(Image& image, float end, float duration);
tween::Tween TweenAnchorPos(RectTransform& rect, Vec2 end, float duration);
tween::Tween TweenAnchorPosX(RectTransform& rect, float end, float duration);
tween::Tween TweenAnchorPosY(RectTransform& rect, float end, float duration);
tween::Tween TweenAnchorMin(RectTransform& rect, Vec2 end, float duration);
tween::Tween TweenAnchorMax(RectTransform& rect, Vec2 end, float duration);
tween::Tween TweenSizeDelta(RectTransform& rect, Vec2 end, float duration);

}  // namespace engine::ui
