/*
 * Runs the slide as a chain of two tweens: Scream starts the way up, its completion plays the
 * sound and starts the delayed way down, and that one's completion calls Hide. Awake has to
 * measure the image first, because it works out the two heights the tweens aim at. The sprite
 * frames advance apart from the tweens, in Update, for as long as _animate is set: Scream sets it
 * and Hide clears it.
 */
#include "screens/overlays/WoodhewScreamController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "flow/startup/GameEngine.h"

namespace Game::UI {

WOODHEW_TYPE(WoodhewScreamController, "Game.UI.WoodhewScreamController") {
    type.Method("Scream", &WoodhewScreamController::Scream);
}

void WoodhewScreamController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_woodhew", _woodhew);
    v.Field("_screamFrames", _screamFrames);
    v.Field("_animationFrameRate", _animationFrameRate);
    v.Field("_screamAudioSource", _screamAudioSource);
    v.Field("_visibleDuration", _visibleDuration);
    v.Field("_visibleY", _visibleY);
    v.Field("_hiddenY", _hiddenY);
}

void WoodhewScreamController::Awake() {
    auto* image = _woodhew.get();
    if (!image) return;
    engine::ui::RectTransform& rect = image->rectTransform();
    // With the pivot at mid-height, half the height up rests the image on its anchor line and half
    // down puts it just below: a height of 200 gives 100 and -100. These replace any values read
    // through Fields.
    const float h = rect.rect().height;
    _visibleY = 0.5f * h;
    _hiddenY = -0.5f * h;
    float x = rect.anchoredPosition().x;
    if (Game::GameEngine::Platform == Game::GameEngine::GamePlatform::Mobile) {
        // On phones the head peeks in at the bottom edge, 90 % across.
        rect.SetAnchors({0.9f, 0}, {0.9f, 0});
        // The pivot on the right side makes x = 0 put the image's right edge on the anchor.
        rect.SetPivot({1, 0.5f});
        x = 0;
    }
    rect.SetAnchoredPosition({x, _hiddenY});
    image->SetEnabled(false);
}

void WoodhewScreamController::Update() {
    if (_animate) AdvanceAnimation(engine::Time::DeltaTime());
}

void WoodhewScreamController::AdvanceAnimation(float deltaTime) {
    // At 10 frames a second the timer restarts at 0.1 s. A long frame still advances one sprite
    // only, and the overshoot is dropped. A rate of zero or less advances on every update.
    _animationTimer -= deltaTime;
    if (_animationTimer > 0) return;
    const int count = static_cast<int>(_screamFrames.size());
    if (++_frameIndex >= count) _frameIndex = 0;
    if (auto* image = _woodhew.get(); image && count > 0) image->SetSprite(_screamFrames[static_cast<size_t>(_frameIndex)].get());
    _animationTimer = _animationFrameRate > 0 ? 1.0f / _animationFrameRate : 0.0f;
}

void WoodhewScreamController::Scream() {
    engine::Log::Info("showing woodhew scream");
    auto* image = _woodhew.get();
    if (!image) return;
    _animate = true;
    image->SetEnabled(true);
    engine::ui::RectTransform& rect = image->rectTransform();
    // Drops the slide still pending from an earlier scream, so that its way down doesn't pull
    // against the new way up.
    engine::tween::Kill(&rect);
    // The callbacks run later, so they look up the component and its image again and stop if
    // either is gone.
    engine::Ref<WoodhewScreamController> self(this);
    engine::ui::TweenAnchorPosY(rect, _visibleY, kSlideSeconds).OnComplete([self] {
        auto* me = self.get();
        auto* img = me ? me->_woodhew.get() : nullptr;
        if (!img) return;
        if (auto* sound = me->_screamAudioSource.get()) sound->Play();
        // The delay counts from the end of the slide up; with the defaults the whole run takes 0.2
        // + 1.5 + 0.2 = 1.9 s.
        engine::ui::TweenAnchorPosY(img->rectTransform(), me->_hiddenY, kSlideSeconds)
            .SetDelay(me->_visibleDuration)
            .OnComplete([self] {
                if (auto* c = self.get()) c->Hide();
            });
    });
}

void WoodhewScreamController::Hide() {
    // The frame index and timer are kept, so the next scream goes on from the sprite where this
    // one stopped.
    _animate = false;
    if (auto* image = _woodhew.get()) image->SetEnabled(false);
}

}  // namespace Game::UI
