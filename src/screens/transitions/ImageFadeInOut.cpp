/*
 * Fades an image between two colours set in its fields. FadeIn and FadeOut differ only in the
 * direction they pass to Fade, and both are registered by name.
 */
#include "screens/transitions/ImageFadeInOut.h"

#include "engine/core/Fields.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"

namespace Game::UI::Views {

WOODHEW_TYPE(ImageFadeInOut, "Game.UI.Views.ImageFadeInOut") {
    type.Method("FadeIn", &ImageFadeInOut::FadeIn);
    type.Method("FadeOut", &ImageFadeInOut::FadeOut);
}

void ImageFadeInOut::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_image", _image);
    v.Field("_colorIn", _colorIn);
    v.Field("_colorOut", _colorOut);
    v.Field("_duration", _duration);
    v.Field("_ease", _ease);
}

void ImageFadeInOut::FadeIn() { Fade(_colorOut, _colorIn); }

void ImageFadeInOut::FadeOut() { Fade(_colorIn, _colorOut); }

void ImageFadeInOut::Fade(engine::Color from, engine::Color to) {
    auto* image = _image.get();
    if (!image) return;
    // Jumps to the start colour, so a fade called halfway through another restarts from its own
    // end colour instead of the current mix.
    image->SetColor(from);
    // Two live tweens would both write the image's colour.
    engine::tween::Kill(image);
    engine::ui::TweenColor(*image, to, _duration).SetEase(_ease);
}

}  // namespace Game::UI::Views
