/*
 * Flashes an image over the screen: alpha rises to 1, the caller's callback runs, and after a
 * delay alpha falls back to 0. Awake leaves the image active but fully transparent, ready for
 * Flash.
 */
#include "screens/transitions/ScreenFlashController.h"

#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace Game::UI {

WOODHEW_TYPE(ScreenFlashController, "Game.UI.ScreenFlashController") {}

void ScreenFlashController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_image", _image);
}

void ScreenFlashController::Awake() {
    auto* image = _image.get();
    if (!image) return;
    image->gameObject().SetActive(true);
    image->SetColor({0, 0, 0, 0});
}

void ScreenFlashController::Flash(Callback screenHiddenCallback) {
    // The defaults add up to 0.15 + 0.1 + 0.15 = 0.4 s.
    Flash(std::move(screenHiddenCallback), engine::Color::White(), kDefaultFadeDuration, kDefaultFadeOutDelay);
}

void ScreenFlashController::Flash(Callback screenHiddenCallback, engine::Color color, float fadeDuration,
                                  float fadeOutDelay) {
    auto* image = _image.get();
    if (!image) return;
    // Sets the hue at alpha 0, since the tweens below change only alpha.
    image->SetColor(color.WithAlpha(0));
    // Ends the tween of an earlier flash, which would compete for the same alpha.
    engine::tween::Kill(image);
    engine::Ref<engine::ui::Image> ref(image);
    engine::ui::TweenAlpha(*image, 1.0f, fadeDuration)
        .OnComplete([ref, fadeDuration, fadeOutDelay, callback = std::move(screenHiddenCallback)] {
            if (callback) callback();
            // The callback may have destroyed the image, so the Ref is checked only after it
            // returns.
            if (auto* target = ref.get()) engine::ui::TweenAlpha(*target, 0.0f, fadeDuration).SetDelay(fadeOutDelay);
        });
}

}  // namespace Game::UI
