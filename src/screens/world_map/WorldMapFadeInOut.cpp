/*
 * Fades an image's alpha to full, runs an action there, waits, and fades back to clear. FadeInOut
 * chains the other methods through their callbacks, and _fadingInOut marks the whole stretch so
 * that callers can refuse a second switch. Without an image the fades are skipped but the
 * callbacks still run.
 */
#include "screens/world_map/WorldMapFadeInOut.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace Game::UI::Views {

WOODHEW_TYPE(WorldMapFadeInOut, "Game.UI.Views.WorldMapFadeInOut") {}

void WorldMapFadeInOut::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_image", _image);
}

void WorldMapFadeInOut::Start() {
    if (auto* image = _image.get()) image->SetColor({1, 1, 1, 0});
}

// A cover cut short by hiding the screen must not stay up, nor block the next world switch.
void WorldMapFadeInOut::OnDisable() {
    if (auto* image = _image.get()) {
        // The tween has to go first, or it would carry on changing the colour that is reset below.
        engine::tween::Kill(image);
        image->SetColor({1, 1, 1, 0});
    }
    _fadingInOut = false;
}

void WorldMapFadeInOut::FadeInOut(std::function<void()> fadeInCallback, std::function<void()> completedCallback) {
    _fadingInOut = true;
    FadeIn([this, fadeInCallback = std::move(fadeInCallback), completedCallback = std::move(completedCallback)] {
        // Drops a delayed fade-out still waiting from before, which would otherwise lift the cover
        // during this hold. The whole run lasts about 0.15 + 0.5 + 0.15 = 0.8 s.
        StopAllRoutines();
        if (fadeInCallback) fadeInCallback();
        FadeOutDelayed(kHold, completedCallback);
    });
}

void WorldMapFadeInOut::FadeIn(std::function<void()> callback) {
    auto* image = _image.get();
    if (!image) {
        if (callback) callback();
        return;
    }
    // Leaves one tween on the image, as a fade still running would pull the alpha the other way.
    engine::tween::Kill(image);
    engine::ui::TweenAlpha(*image, 1, kFadeDuration).OnComplete(std::move(callback));
}

void WorldMapFadeInOut::FadeOut(std::function<void()> callback) {
    auto finish = [this, callback = std::move(callback)] {
        // Cleared before the callback, so that the callback may start the next FadeInOut without
        // its flag being wiped afterwards.
        _fadingInOut = false;
        if (callback) callback();
    };
    auto* image = _image.get();
    if (!image) {
        finish();
        return;
    }
    engine::tween::Kill(image);
    engine::ui::TweenAlpha(*image, 0, kFadeDuration).OnComplete(std::move(finish));
}

void WorldMapFadeInOut::FadeOutDelayed(float delay, std::function<void()> callback) {
    StartRoutine(Co_FadeOutDelayed(delay, std::move(callback)));
}

engine::Routine WorldMapFadeInOut::Co_FadeOutDelayed(float delay, std::function<void()> callback) {
    co_await engine::WaitSeconds(delay);
    FadeOut(std::move(callback));
}

}  // namespace Game::UI::Views
